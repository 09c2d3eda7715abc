// The Current File line on the bottom border: a name shown as much as its room holds, never
// under the KeySaver indicator, and nothing left of a longer name before it.

#include <gtest/gtest.h>

#include "document_run.h"

namespace scrivo {
namespace {

using testing::EditorRun;
using testing::Join;
using testing::SaveAs;
using testing::SettingsFile;

const std::string kBorder(1, '\xCD');
std::string Border(int count) {
  std::string run;
  for (int i = 0; i < count; ++i) run += kBorder;
  return run;
}

// A frame of 39 columns inside: the narrow layout, which shows the name alone.
const std::string kNarrowFrame = SettingsFile({"", "", "", "20", "3", "60", "15"});

struct LineCase {
  const char* what;
  std::string settings;  // empty: the default frame, 8,4 to 71,20
  std::vector<std::string> folders;
  std::string startupName;
  KeyScript keys;
  int row;
  std::string border;  // the bottom border from its left corner to its right one
};

TEST(CurrentFileLine, ShowsTheNameWithinItsRoomAndNothingLeftBehind) {
  const std::string longName = std::string(60, 'a') + ".SCV";  // 64 characters
  const std::string folder = "a-folder-with-a-long-name";
  const LineCase cases[] = {
      {"wide, a long start-up name after a key", "", {}, longName, KeyScript().Key(scan::kRight),
       20,
       "\xC8\xCD Current File: ..." + longName.substr(longName.size() - 17) + " " +
           Border(20) + Border(5) + "\xBC"},
      {"wide, a file got with Ctrl/G from a long folder", "", {folder}, "",
       Join({KeyScript().Char(ctrl::kCtrlG).Text(folder).Char(ctrl::kEnter).Text("*.txt"),
             KeyScript().Char(ctrl::kEnter).Char(ctrl::kEnter).Char('y')}),
       20, "\xC8\xCD Current File: ...long-name\\ONE.TXT " + Border(25) + "\xBC"},
      {"wide, saved under a shorter name", "", {}, longName, SaveAs("A"), 20,
       "\xC8\xCD Current File: A.SCV " + Border(40) + "\xBC"},
      {"narrow, a long start-up name", kNarrowFrame, {}, longName, KeyScript().Key(scan::kRight),
       15, "\xC8 ..." + longName.substr(longName.size() - 34) + " \xBC"},
      {"narrow, saved under a shorter name", kNarrowFrame, {}, longName, SaveAs("A"), 15,
       "\xC8 A.SCV " + Border(32) + "\xBC"},
  };
  for (const LineCase& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<std::string> parameters;
    if (!c.startupName.empty()) parameters.push_back("\"" + c.startupName + "\"");
    EditorRun run(parameters);
    if (!c.settings.empty()) run.folder.Write("define.scv", c.settings);
    for (const std::string& name : c.folders) {
      run.folder.MakeFolder(name);
      run.folder.Write(name + "/one.txt", "one\r\n");
    }
    run.Run(c.keys);
    ASSERT_EQ(run.state.toolkit.windowDepth(), 3);
    const int left = run.state.geometry.frameLeft, right = run.state.geometry.frameRight;
    EXPECT_EQ(run.Text(left, c.row, right - left + 1), c.border);
    EXPECT_EQ(run.Attribute(left + 2, c.row), 0x4F);
  }
}

}  // namespace
}  // namespace scrivo
