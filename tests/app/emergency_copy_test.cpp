#include "app/emergency_copy.h"

#include <gtest/gtest.h>

#include "../support/editor_run.h"
#include "editor/document.h"

namespace scrivo {
namespace {

using testing::EditorRun;

TEST(EmergencyCopy, WritesTheDocumentBesideTheCurrentFileName) {
  EditorRun run;
  run.Run(KeyScript());
  RegisterEmergencyCopy(run.state);
  run.state.currentFileName = "docs/LETTER.SCV";
  run.state.line(1) = "Dear Ann,";
  run.state.line(3) = "\x82t\xE9";  // bytes kept as they are
  run.state.document.lastLine = 3;
  EXPECT_EQ(run.machine.SimulateHangup(), "LETTER.SCV.save");
  EXPECT_EQ(run.folder.Read("LETTER.SCV.save"), "Dear Ann,\r\n\r\n\x82t\xE9\r\n");
}

TEST(EmergencyCopy, IsWrittenInTheFormatOfTheDocumentsFile) {
  EditorRun run;
  run.state.line(1) = "Caf\x82";
  run.state.document.lastLine = 2;
  run.state.document.format = {LineEnds::kLf, TextEncoding::kUtf8};
  ASSERT_EQ(WriteEmergencyCopy(run.state), "scrivo.save");
  EXPECT_EQ(run.folder.Read("scrivo.save"), "Caf\xC3\xA9\n\n");
}

TEST(EmergencyCopy, NeverOverwritesAnEarlierCopy) {
  EditorRun run;
  run.folder.Write("scrivo.save", "older");
  run.folder.Write("scrivo.save.1", "old");
  run.state.line(1) = "text";
  EXPECT_EQ(WriteEmergencyCopy(run.state), "scrivo.save.2");
  EXPECT_EQ(run.folder.Read("scrivo.save"), "older");
  EXPECT_EQ(run.folder.Read("scrivo.save.2"), "text\r\n");
}

TEST(EmergencyCopy, KeepsTextBelowLastLine) {
  EditorRun run;
  run.state.line(498) = "tail";
  run.state.document.lastLine = 497;
  ASSERT_EQ(WriteEmergencyCopy(run.state), "scrivo.save");
  std::string copy = run.folder.Read("scrivo.save");
  EXPECT_EQ(copy.size(), 497u * 2 + 6);
  EXPECT_EQ(copy.substr(copy.size() - 6), "tail\r\n");
}

// The snapshot that a signal handler writes holds what the editor's own copy would.
TEST(EmergencyCopy, TheSnapshotHoldsTheSameCopyAndItsFolders) {
  EditorRun run({}, {{"HOME", "/home/ann"}, {"TMPDIR", "/var/tmp"}});
  run.Run(KeyScript());
  RegisterEmergencyCopy(run.state);
  run.state.currentFileName = "docs/LETTER.SCV";
  run.state.line(1) = "Dear Ann,";
  run.state.line(3) = "\x82t\xE9";
  run.state.line(7) = "below lastLine";
  run.state.document.lastLine = 4;
  run.machine.RefreshEmergencySnapshot();
  const SnapshotPage* page = run.machine.emergencySnapshot().Current();
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->baseName(), "LETTER.SCV");
  EXPECT_EQ(page->folder(0), run.machine.files().posixCurrentDirectory());
  EXPECT_EQ(page->folder(1), "/home/ann");
  EXPECT_EQ(page->folder(2), "/var/tmp");
  char path[5000];
  ASSERT_TRUE(WriteSnapshotCopy(*page, path, sizeof path));
  const std::string fromSnapshot = run.folder.Read("LETTER.SCV.save");
  EXPECT_EQ(WriteEmergencyCopy(run.state), "LETTER.SCV.save.1");
  EXPECT_EQ(fromSnapshot, run.folder.Read("LETTER.SCV.save.1"));
  EXPECT_EQ(fromSnapshot, "Dear Ann,\r\n\r\n\x82t\xE9\r\n\r\n\r\n\r\nbelow lastLine\r\n");

  ClearDocument(run.state);
  run.machine.RefreshEmergencySnapshot();
  EXPECT_EQ(run.machine.emergencySnapshot().Current()->lineCount(), 0);
}

TEST(EmergencyCopy, AnEmptyDocumentLeavesNoFile) {
  EditorRun run;
  EXPECT_EQ(WriteEmergencyCopy(run.state), "");
  EXPECT_FALSE(run.folder.Holds("scrivo.save"));
}

}  // namespace
}  // namespace scrivo
