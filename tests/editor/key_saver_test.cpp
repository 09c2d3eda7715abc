/*
 * Checks recording with Alt/K and replay with Alt/R by feeding scripted keys to a whole editor and
 * reading its key saver state and the indicator on the screen. Run starts the program with a first
 * script and Continue gives the same editor more keys, so a recording made in one call can be
 * replayed in the next. A recorded character takes one byte, an extended key two: 0x9C and its
 * scan code. Alt/K must end a recording before Alt/R can replay it.
 */
#include <gtest/gtest.h>

#include "../support/editor_run.h"

namespace scrivo {
namespace {

using testing::EditorRun;

TEST(KeySaver, RecordsKeysButNeverItsOwnTwoKeys) {
  EditorRun run;
  run.Run(KeyScript().Key(scan::kAltK).Key(scan::kIns).Text("x").Key(scan::kAltR).Key(scan::kAltK));
  EXPECT_FALSE(run.state.keySaver.recording);
  EXPECT_FALSE(run.state.keySaver.replaying);  // Alt/R is ignored while recording
  // Ins takes two bytes and x one, hence the count of 3; x is no hex digit, so it ends the escape
  // before it and stands as a character of its own.
  EXPECT_EQ(run.state.keySaver.savedKeys.str(), "\x9C\x52x");
  EXPECT_EQ(run.state.keySaver.savedKeysCountText.str(), "  3");
  EXPECT_EQ(run.Text(46, 20, 19), " Keys Saved =    3 ");
}

TEST(KeySaver, ReplayRunsTheRecordedKeysThroughTheLoop) {
  EditorRun run;
  run.Run(KeyScript().Key(scan::kAltK).Key(scan::kIns).Key(scan::kAltK));
  ASSERT_TRUE(run.state.insertMode);
  run.Continue(KeyScript().Key(scan::kAltR).Char(1));
  // Ins toggles the mode: recording it switched insert on, so finding it off shows that the replay
  // ran the key once more.
  EXPECT_FALSE(run.state.insertMode);
  EXPECT_FALSE(run.state.keySaver.replaying);
  EXPECT_EQ(run.state.keySaver.replayPosition, 0);
  EXPECT_EQ(run.state.keySaver.savedKeys.str(), "\x9C\x52");
}

TEST(KeySaver, TypedPrefixByteReplaysAsAnExtendedKey) {
  EditorRun run;
  // 0x9C then "R" (82, the scan code of Ins) recorded as characters ...
  run.Run(KeyScript().Key(scan::kAltK).Char(0x9C).Char('R').Key(scan::kAltK));
  ASSERT_FALSE(run.state.insertMode);
  // ... replay as the Ins key.
  run.Continue(KeyScript().Key(scan::kAltR).Char(1));
  EXPECT_TRUE(run.state.insertMode);
}

TEST(KeySaver, FullBufferStopsRecordingAndTheWideIndicatorBeepsAt254) {
  EditorRun run;
  KeyScript keys;
  keys.Key(scan::kAltK);
  // 130 keys of two bytes are more than the 255 the buffer holds: 127 keys fill 254 and the 128th
  // gets only its prefix in.
  for (int i = 0; i < 130; ++i) keys.Key(scan::kIns);
  run.Run(keys);
  EXPECT_TRUE(run.state.keySaver.recording);
  EXPECT_EQ(run.state.keySaver.savedKeys.size(), 255u);
  EXPECT_EQ(run.state.keySaver.savedKeys[254], '\x9C');  // a prefix alone as the last byte
  EXPECT_EQ(run.Text(46, 20, 19), " KeySaver Mode 254 ");
  EXPECT_EQ(run.Attribute(46, 20), 0xCF);
  EXPECT_EQ(run.Attribute(61, 20), 0xCF);
  EXPECT_GT(run.machine.BeepCount(), 0);

  // Alt/K when the full buffer did not take its prefix removes nothing.
  run.Continue(KeyScript().Key(scan::kAltK));
  EXPECT_EQ(run.state.keySaver.savedKeys.size(), 255u);
  EXPECT_EQ(run.state.keySaver.savedKeysCountText.str(), "255");
}

TEST(KeySaver, RecordingIndicatorCountsAndStoppingEmptyRestoresTheBorder) {
  EditorRun run;
  run.Run(KeyScript().Key(scan::kAltK).Key(scan::kIns));
  EXPECT_EQ(run.Text(46, 20, 19), " KeySaver Mode   2 ");
  EXPECT_EQ(run.Attribute(61, 20), 0x4F);
  // The first Alt/K ends the recording, the second starts a new one that drops the old keys, and
  // the third ends it empty.
  run.Continue(KeyScript().Key(scan::kAltK).Key(scan::kAltK).Key(scan::kAltK));
  EXPECT_TRUE(run.state.keySaver.savedKeys.empty());
  EXPECT_EQ(run.Text(46, 20, 20), std::string(20, '\xCD'));
}

TEST(KeySaver, RecordingSurvivesReset) {
  EditorRun run;
  run.Run(KeyScript().Key(scan::kAltK).Key(scan::kIns).Key(scan::kAltK).Key(scan::kF9).Text("y"));
  EXPECT_EQ(run.state.keySaver.savedKeys.str(), "\x9C\x52");
}

}  // namespace
}  // namespace scrivo

namespace scrivo {
namespace {

TEST(KeySaver, KeysTypedInsideAPopupAreNeitherRecordedNorReplayed) {
  testing::EditorRun run;
  run.Run(KeyScript().Key(scan::kAltK).Key(scan::kF2).Text("LETTER").Char(ctrl::kEnter).Key(scan::kAltK));
  EXPECT_EQ(run.state.keySaver.savedKeys.str(), "\x9C\x3C");  // F2 alone
  EXPECT_TRUE(run.folder.Holds("LETTER.SCV"));
  // The replay opens the Save window, which waits for the real keyboard.
  run.Continue(KeyScript().Key(scan::kAltR));
  EXPECT_EQ(run.Text(13, 7, 6), " SAVE ");
  // One window more than the three open during plain editing.
  EXPECT_EQ(run.state.toolkit.windowDepth(), 4);
}

}  // namespace
}  // namespace scrivo
