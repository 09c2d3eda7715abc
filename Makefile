# Scrivo: `make run` starts the editor, `make test` builds and runs every test.
# Both first make sure the Debian packages the build needs are installed.

PREFIX ?= /usr/local
BUILD_DIR ?= build
BUILD_TYPE ?= RelWithDebInfo
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
PACKAGES := g++ cmake make pkg-config libncurses-dev libgtest-dev tmux \
            libcairo2-dev fonts-dejavu-core poppler-utils wamerican
# What `make bench` compares Scrivo with; never needed to build or test.
BENCH_PACKAGES := python3 nano vim-tiny joe aspell aspell-en hunspell hunspell-en-us
ARGS ?=
# What running needs: the editor, the line sorter and the word list. A name the build does
# not define (yet) is left out, so `make run` never builds the tests.
RUN_TARGETS ?= scrivo scvsort dictionary

.PHONY: run test build configure run-targets install bench bench-deps deps clean

run: run-targets
	@PATH="$(CURDIR)/$(BUILD_DIR):$$PATH" "$(CURDIR)/$(BUILD_DIR)/scrivo" $(ARGS)

test: build
	ctest --test-dir $(BUILD_DIR) --output-on-failure -j $(JOBS)

configure: deps
	cmake -S . -B $(BUILD_DIR) -DCMAKE_BUILD_TYPE=$(BUILD_TYPE) -DCMAKE_INSTALL_PREFIX=$(PREFIX) >/dev/null

build: configure
	cmake --build $(BUILD_DIR) -j $(JOBS)

run-targets: configure
	@known="$$(cmake --build $(BUILD_DIR) --target help 2>/dev/null)"; \
	targets=""; \
	for t in $(RUN_TARGETS); do \
	  if printf '%s\n' "$$known" | grep -qxF -e "... $$t" -e "$$t: phony"; then targets="$$targets $$t"; fi; \
	done; \
	cmake --build $(BUILD_DIR) -j $(JOBS) --target $${targets:-scrivo}

install: build
	cmake --install $(BUILD_DIR) --prefix $(PREFIX)

bench: build bench-deps
	BUILD_DIR=$(BUILD_DIR) bash bench/run.sh

bench-deps:
	@$(MAKE) --no-print-directory deps PACKAGES="$(BENCH_PACKAGES)"

deps:
	@missing=""; \
	for p in $(PACKAGES); do \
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

clean:
	rm -rf $(BUILD_DIR)
