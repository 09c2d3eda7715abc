# Scrivo: `make run` starts the editor, `make test` builds and runs every test.
# Each first makes sure the Debian packages it needs are installed, and only those.

PREFIX ?= /usr/local
BUILD_DIR ?= build
BUILD_TYPE ?= RelWithDebInfo
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
# What building and running the editor needs (`make run`, `make install`): the compiler, the
# terminal library, cairo and a font for the PDF drawing helper, and the word list that the
# main dictionary is made from.
PACKAGES := g++ cmake make pkg-config libncurses-dev libcairo2-dev fonts-dejavu-core wamerican
# What a tree configured with its tests needs to build them.
TEST_BUILD_PACKAGES := libgtest-dev
# What running the suite adds: tmux and pyte for the end-to-end tests, poppler to read printed
# pages back, real terminal programs on an X server of their own (xclip to select text there),
# and a real CUPS with a cups-pdf queue to print through.
TEST_PACKAGES := tmux python3-pyte poppler-utils xvfb xterm kitty xdotool xclip imagemagick \
                 cups cups-client printer-driver-cups-pdf
# What building and checking the Debian package needs (`make deb`).
DEB_PACKAGES := build-essential debhelper dpkg-dev lintian
# What `make bench` compares Scrivo with; never needed to build or test.
BENCH_PACKAGES := python3 nano vim-tiny joe aspell aspell-en hunspell hunspell-en-us codespell \
                  xvfb xterm kitty xdotool tmux
ARGS ?=
# What running needs: the editor, the line sorter and the word list. Only these targets are
# built, so `make run` never builds the tests.
RUN_TARGETS ?= scrivo scvsort dictionary
# WERROR=ON makes every compiler warning an error (CI builds so: .ci/run).
WERROR ?= OFF
# STATIC=ON links the editor as a static program; the shared build is the default (README.md,
# Installing, says why).
STATIC ?= OFF

.PHONY: run test soak build configure run-targets install bench bench-deps deps clean sanitize sanitize-build fuzz fuzz-build deb package-test

# The whole suite built with AddressSanitizer, UndefinedBehaviorSanitizer and libstdc++'s
# checks, in its own folder; any report ends the program under test, so the test fails.
SANITIZE_DIR ?= build-sanitize
SANITIZER_ENV := \
  ASAN_OPTIONS=abort_on_error=1:halt_on_error=1:detect_leaks=1:strict_string_checks=1:detect_stack_use_after_return=1:check_initialization_order=1 \
  UBSAN_OPTIONS=halt_on_error=1:abort_on_error=1:print_stacktrace=1 \
  LSAN_OPTIONS=suppressions=$(CURDIR)/tests/sanitizers/lsan.supp:print_suppressions=0

# The folder the editor starts in, where its documents and word list go: the one `make` was
# started from (`make -C` keeps that one in PWD), or DIR=... on the command line.
DIR ?= $(if $(wildcard $(PWD)/.),$(PWD),$(CURDIR))
RUN_BUILD := $(abspath $(BUILD_DIR))

run: run-targets
	@cd "$(DIR)" && PATH="$(RUN_BUILD):$$PATH" "$(RUN_BUILD)/scrivo" $(ARGS)

# The suite, then each libFuzzer target for a fixed number of inputs (clang, sanitizers). The
# fuzz stage runs whether the suite passed or not, and the last line says how each ended.
test: build fuzz-build
	@suite=0; fuzz=0; \
	ctest --test-dir $(BUILD_DIR) --output-on-failure -j $(JOBS) || suite=$$?; \
	env $(SANITIZER_ENV) ctest --test-dir $(FUZZ_DIR) -L fuzz --output-on-failure -j $(JOBS) || \
	  fuzz=$$?; \
	verdict() { [ "$$1" = 0 ] && echo passed || echo FAILED; }; \
	echo "make test: the suite $$(verdict $$suite), the fuzz targets $$(verdict $$fuzz)"; \
	[ $$suite = 0 ] && [ $$fuzz = 0 ]

# The long forms of the soaks, under the sanitizers: random keys through every command, the
# real binary under random bytes on a pseudo-terminal, and saves killed at random moments.
soak: sanitize-build
	env $(SANITIZER_ENV) SCRIVO_SOAK=long $(SANITIZE_DIR)/tests/app/app_tests --gtest_filter='EveryKeySoak.*'
	env $(SANITIZER_ENV) SCRIVO_SOAK=long $(SANITIZE_DIR)/tests/files/files_tests --gtest_filter='SafeSaveKilled.*'
	env $(SANITIZER_ENV) SCRIVO_SOAK=long /usr/bin/python3 tests/abuse/pty_abuse.py $(SANITIZE_DIR)/scrivo

# The tests are configured only where they are built: `make run` and `make install` leave
# them out, and so need none of the test packages.
TESTING ?= ON
run run-targets install: TESTING = OFF
configure: deps
	cmake -S . -B $(BUILD_DIR) -DCMAKE_BUILD_TYPE=$(BUILD_TYPE) -DCMAKE_INSTALL_PREFIX=$(PREFIX) \
	  -DSCRIVO_WERROR=$(WERROR) -DBUILD_TESTING=$(TESTING) -DSCRIVO_STATIC_RUNTIME=$(STATIC) \
	  >/dev/null

build: configure
	cmake --build $(BUILD_DIR) -j $(JOBS)

run-targets: configure
	cmake --build $(BUILD_DIR) -j $(JOBS) --target $(RUN_TARGETS)

sanitize-build: deps
	cmake -S . -B $(SANITIZE_DIR) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSCRIVO_SANITIZE=ON \
	  -DSCRIVO_WERROR=$(WERROR) >/dev/null
	cmake --build $(SANITIZE_DIR) -j $(JOBS)

sanitize: sanitize-build
	env $(SANITIZER_ENV) ctest --test-dir $(SANITIZE_DIR) --output-on-failure -j $(JOBS)

# The fuzz targets as libFuzzer programs (clang, with the sanitizers). `make test` runs each
# for SCRIVO_FUZZ_RUNS inputs made from the corpus, which the normal build's tests only replay
# through a g++ driver; `make fuzz` runs them all at once for FUZZ_SECONDS each.
FUZZ_DIR ?= build-fuzz
FUZZ_SECONDS ?= 60
FUZZ_TARGETS ?=
FUZZ_PACKAGES := clang libclang-rt-dev
fuzz-build test fuzz: PACKAGES += $(FUZZ_PACKAGES)
build test sanitize-build sanitize soak fuzz-build fuzz: PACKAGES += $(TEST_BUILD_PACKAGES)
test sanitize soak: PACKAGES += $(TEST_PACKAGES)
fuzz-build: deps
	cmake -S . -B $(FUZZ_DIR) -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	  -DSCRIVO_FUZZ=ON -DSCRIVO_SANITIZE=ON -DSCRIVO_WERROR=$(WERROR) >/dev/null
	cmake --build $(FUZZ_DIR) -j $(JOBS) --target fuzz_targets

fuzz: fuzz-build
	env $(SANITIZER_ENV) bash tests/fuzz/run_fuzzers.sh $(FUZZ_DIR) $(FUZZ_SECONDS) $(FUZZ_TARGETS)

# What is installed, and nothing more is built for it: the tests are not.
install: RUN_TARGETS += scvprint
install: run-targets
	cmake --install $(BUILD_DIR) --prefix $(PREFIX)

# The Debian package, built from a copy of the tree in $(DEB_DIR) with debhelper, its version
# the program's, its unit tests run (DEB_BUILD_OPTIONS=nocheck leaves them out), checked with
# its source package by lintian (no errors nor warnings allowed; the info tags are shown) and
# left as $(BUILD_DIR)/$(DEB_FILE). dpkg-buildpackage runs without this make's flags, or
# debian/rules, a makefile too, would take this command line's variables (DEB_BUILD_OPTIONS
# among them) over its own.
VERSION := $(shell grep -o 'scrivo VERSION [0-9.]*' CMakeLists.txt | cut -d' ' -f3)
DEB_ARCH = $(shell dpkg --print-architecture)
DEB_FILE = scrivo_$(VERSION)_$(DEB_ARCH).deb
DEB_DIR ?= $(BUILD_DIR)/package
# The package's build also builds and runs the unit tests, which read PDFs back with poppler.
deb package-test: PACKAGES += $(DEB_PACKAGES) \
  $(if $(filter nocheck,$(DEB_BUILD_OPTIONS)),,$(TEST_BUILD_PACKAGES) poppler-utils)
deb: deps
	rm -rf "$(DEB_DIR)"
	mkdir -p "$(DEB_DIR)/scrivo-$(VERSION)"
	tar --exclude-vcs --exclude='./build*' --exclude='./$(BUILD_DIR)' --exclude='./obj-*' \
	  -cf - . | tar -xf - -C "$(DEB_DIR)/scrivo-$(VERSION)"
	sed -i '1s/^scrivo ([^)]*)/scrivo ($(VERSION))/' "$(DEB_DIR)/scrivo-$(VERSION)/debian/changelog"
	cd "$(DEB_DIR)/scrivo-$(VERSION)" && env -u MAKEFLAGS -u MFLAGS -u MAKELEVEL \
	  DEB_BUILD_OPTIONS="$(DEB_BUILD_OPTIONS) parallel=$(JOBS) noautodbgsym" dpkg-buildpackage -uc -us >../build.log 2>&1 || \
	  { tail -40 ../build.log; echo "make deb: dpkg-buildpackage failed; the log is $(DEB_DIR)/build.log"; exit 1; }
	lintian --fail-on error,warning --pedantic --display-info \
	  "$(DEB_DIR)/scrivo_$(VERSION)_$(DEB_ARCH).changes"
	mkdir -p "$(BUILD_DIR)" && cp "$(DEB_DIR)/$(DEB_FILE)" "$(BUILD_DIR)/$(DEB_FILE)"
	@echo "Built $(BUILD_DIR)/$(DEB_FILE): apt-get install ./$(BUILD_DIR)/$(DEB_FILE)"

# Installs the package, runs what it installed from another folder, and removes it (root).
package-test: deb
	@bash tests/package/installed_package.sh "$(CURDIR)/$(BUILD_DIR)/$(DEB_FILE)" $(VERSION); \
	status=$$?; [ $$status = 0 ] || [ $$status = 77 ]

# Every benchmark, each writing its own report into bench/RESULTS.md (bench/README.md).
bench: build bench-deps
	BUILD_DIR=$(BUILD_DIR) bash bench/run.sh
	python3 -B bench/directory_browser.py --scrivo $(BUILD_DIR)/scrivo
	BUILD_DIR=$(BUILD_DIR) bash bench/spell_check.sh
	python3 -B bench/print_pdf.py --scrivo $(BUILD_DIR)/scrivo
	python3 -B bench/replace.py --scrivo $(BUILD_DIR)/scrivo
	python3 -B bench/paste.py --scrivo $(BUILD_DIR)/scrivo
	python3 -B bench/information.py --build $(BUILD_DIR)
	python3 -B bench/esc_key.py --scrivo $(BUILD_DIR)/scrivo

bench-deps:
	@$(MAKE) --no-print-directory deps PACKAGES="$(BENCH_PACKAGES)"

deps:
	@missing=""; \
	for p in $(sort $(PACKAGES)); do \
	  dpkg -s $$p >/dev/null 2>&1 || missing="$$missing $$p"; \
	done; \
	if [ -n "$$missing" ]; then \
	  if [ "$$(id -u)" = 0 ]; then \
	    echo "Installing:$$missing"; \
	    apt-get update -qq && DEBIAN_FRONTEND=noninteractive apt-get install -y -qq$$missing; \
	  else \
	    echo "Scrivo needs these packages:$$missing"; \
	    echo "Install them with: sudo apt-get install -y$$missing"; \
	    exit 1; \
	  fi; \
	fi

# Every build folder the targets above make (the Debian package's is inside BUILD_DIR).
clean:
	rm -rf $(BUILD_DIR) $(DEB_DIR) $(SANITIZE_DIR) $(FUZZ_DIR) build-release build-debug
