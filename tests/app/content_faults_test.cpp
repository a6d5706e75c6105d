// The whole game started on broken content: each fault in the game's own scene and templates, with
// its real component types, stops the start with one line naming the file and the place in it,
// and exit code 2.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <nlohmann/json.hpp>
#include <ostream>
#include <string>

#include "support/app/drift_process.h"
#include "support/app/game_folders.h"
#include "support/app/screen_picture.h"
#include "support/platform/scratch_dir.h"

namespace test_support {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;
using test_support::ReadFileBytes;
using test_support::WriteFileBytes;

constexpr Rgb kCarRed{0xe7, 0x34, 0x3f};  // the default car's body

// The JSON pointer of the first component of this type in the node tree, or "" when there is none.
std::string FindComponent(const Json& node, const std::string& type, const std::string& at = "") {
  // A node's own components are searched before its children, depth first, so "first" means first
  // in that order. A match on the root gives "/components/0", which is not empty, so the empty
  // string is free to mean "none". Deeper matches add their path, as in
  // "/children/2/components/0".
  if (const auto components = node.find("components"); components != node.end()) {
    for (std::size_t i = 0; i < components->size(); ++i)
      if ((*components)[i].value("type", "") == type) return at + "/components/" + std::to_string(i);
  }
  if (const auto children = node.find("children"); children != node.end()) {
    for (std::size_t i = 0; i < children->size(); ++i) {
      const std::string found = FindComponent((*children)[i], type, at + "/children/" + std::to_string(i));
      if (!found.empty()) return found;
    }
  }
  return "";
}

// The component's JSON, failing the test when the file has none of that type.
Json& Component(Json& root, const std::string& type, std::string& pointer) {
  pointer = FindComponent(root, type);
  // Throws because ASSERT cannot be used in a function that returns a value; GoogleTest reports
  // the exception as a failure of the running test. It means the content has changed and the case
  // needs another component to break.
  if (pointer.empty()) throw std::runtime_error("the content has no " + type + " any more");
  // The reference points into the caller's document, so a change made through it is what gets
  // written back to the file.
  return root[Json::json_pointer(pointer)];
}

// One way to break one file. The name becomes part of the test's name, and the message is the text
// expected right after the place.
struct ContentCase {
  const char* name;
  const char* file;  // under assets/; "{assets}" in the message is that folder
  // Breaks the file and returns the place the message must name, as "<JSON pointer>: ".
  std::function<std::string(Json& root)> break_json;
  // Matched as part of the printed line, so it may stop early, as "must hold at least 4 items"
  // does.
  std::string message;
};

// GoogleTest finds this by its name and signature. Without it, a failing case would be printed as
// the raw bytes of the struct.
void PrintTo(const ContentCase& c, std::ostream* out) {
  *out << c.name;
}

// Sets one field of the first component of a type, and names it.
std::function<std::string(Json&)> SetField(std::string type, std::string field, Json value) {
  // Captures by value, because the returned function runs long after the arguments of this call
  // are gone. A field that is not there yet is added, which is how "sped" gets into the scene. For
  // a component at "/children/2/components/0" the place returned is
  // "/children/2/components/0/sped: ".
  return [=](Json& root) {
    std::string at;
    Component(root, type, at)[field] = value;
    return at + "/" + field + ": ";
  };
}

// Each entry makes a single change and leaves the file valid JSON, so the complaint has to come
// from checking the content, not from parsing it.
const ContentCase kContentCases[] = {
    {"UnknownComponent", "templates/track/straight.json",
     [](Json& root) {
       root["components"].push_back({{"type", "Turbo"}});
       // The size is read after the push, so the last index is the new entry: with two components
       // before it, the place is "/components/2/type: ".
       return "/components/" + std::to_string(root["components"].size() - 1) + "/type: ";
     },
     "unknown component type \"Turbo\""},
    {"UnknownField", "scenes/main.json", SetField("PlayerBehaviour", "sped", 3),
     "unknown field \"sped\" for PlayerBehaviour"},
    {"WrongType", "templates/track/drift_left_0.json", SetField("Stack", "multiAngle", "seventy"),
     "must be a number"},
    {"WrongTypeOfReference", "scenes/main.json", SetField("EnviromentBehaviour", "points_transform", 5),
     "must be a node path (a string) or null"},
    {"DanglingNode", "scenes/main.json",
     SetField("EnviromentBehaviour", "points_transform", "Nowhere/Points"),
     "node \"Nowhere/Points\" not found"},
    {"DanglingComponent", "scenes/main.json", SetField("UIManager", "toggle_npc", "."),
     "node \".\" has no Toggle component"},
    {"DanglingTemplate", "scenes/main.json", SetField("Path", "gem", "track/nope"),
     "template \"track/nope\" not found: no file {assets}/templates/track/nope.json"},
    {"TemplateNameLeavesTheAssets", "scenes/main.json", SetField("PlayerBehaviour", "burn", "../scenes/main"),
     "template name \"../scenes/main\" is not allowed"},
    {"MissingSprite", "templates/track/gem.json", SetField("SpriteRenderer", "sprite", "sprites/nope"),
     "sprite \"sprites/nope\": there is no sprite"},
    {"MissingRequiredField", "scenes/main.json",
     [](Json& root) {
       std::string at;
       // A missing field has no place of its own, so the message names the component that lacks
       // it.
       Component(root, "PlayerBehaviour", at).erase("hit_clip");
       return at + ": ";
     },
     "missing required field \"hit_clip\" for PlayerBehaviour"},
    {"TrackPieceWithoutChildren", "templates/track/straight.json",
     [](Json& root) {
       // The list stays but is empty. The drift piece below loses the whole key instead, and its
       // place still ends in "/children".
       root["children"] = Json::array();
       return std::string("/children: ");
     },
     "has no child 0: the exit anchor is missing"},
    {"DriftPieceWithoutItsLine", "templates/track/drift_left_1.json",
     [](Json& root) {
       root["children"][1]["children"][0].erase("children");
       return std::string("/children/1/children/0/children: ");
     },
     "has no child 0: the smoothed line is missing"},
    {"DriftPointWithoutItsBehaviour", "templates/track/drift_right_1.json",
     [](Json& root) {
       Json& components = root["children"][2]["components"];
       // Removes only the first component of the node, so this case depends on the Point being
       // listed first there.
       components.erase(components.begin());
       return std::string("/children/2: ");
     },
     "the drift point needs a Point"},
    {"NonPositiveLineSpacing", "templates/track/drift_right_0.json",
     SetField("DrawLine", "distance_per_point", 0), "must be a finite number greater than 0"},
    {"NegativeLineSpacing", "templates/track/drift_left_2.json",
     SetField("DrawLine", "distance_per_point", -0.1), "must be a finite number greater than 0"},
    {"OneTrackColour", "scenes/main.json",
     SetField("EnviromentBehaviour", "list_color", Json::array({"#ff0000"})),
     "must hold at least 2 items (it holds 1)"},
    {"TooFewTrackPieces", "scenes/main.json", SetField("Path", "Tracks", Json::array({"track/start"})),
     "must hold at least 4 items (it holds 1)"},
    {"TooFewRaceBackgrounds", "scenes/main.json",
     SetField("RaceResult", "img_box_result", Json::array({"sprites/gem"})), "must hold at least 4 items"},
};

// Each test works on its own copy of the assets, so it can damage files without harming the source
// tree or the other tests.
class BrokenContent : public testing::Test {
 protected:
  // How messages name a file of the game's copied assets: by its whole path.
  std::string Shown(const std::string& file) const {
    // Resolves links and relative parts, as the path in the message is expected to be. An empty
    // name gives the assets folder itself.
    return fs::weakly_canonical(folders_.assets()).string() + (file.empty() ? "" : "/" + file);
  }

  // `fonts`, when given, is where the game finds its fonts (DRIFT_FONTS).
  DriftResult RunOnBrokenContent(const fs::path& fonts = {}) {
    DriftRun run;
    // A short run without a window: the fault should end it at the start, and if it does not, the
    // time limit does.
    run.args = {"--headless", "--autoplay", "--seconds", "2"};
    run.env = folders_.env();
    if (!fonts.empty()) run.env.emplace_back("DRIFT_FONTS", fonts.string());
    return RunDrift(run);
  }
  // The expected text may be any part of the line. The line count is asserted before the first
  // line is read, so silent output fails the test instead of reading past the end. The exit code
  // is checked together with the sanitizer report, so that a memory error is not taken for a clean
  // refusal.
  void ExpectOneLineAndExitCode2(const DriftResult& result, const std::string& expected) {
    EXPECT_EQ(result.exit_code, 2) << result.Describe();
    EXPECT_FALSE(result.HasSanitizerReport()) << result.Describe();
    ASSERT_EQ(result.ErrLines().size(), 1u) << result.Describe();
    EXPECT_NE(result.ErrLines()[0].find(expected), std::string::npos) << "expected: " << expected << "\n"
                                                                      << result.Describe();
  }

  GameFolders folders_;
};

class ContentFaults : public BrokenContent, public testing::WithParamInterface<ContentCase> {};

TEST_P(ContentFaults, StopTheStartWithOneLineNamingFileAndPlace) {
  const fs::path file = folders_.assets() / GetParam().file;
  Json root = Json::parse(ReadFileBytes(file));
  // Changes the document and returns the place of the change, so it must run before the file is
  // written back.
  const std::string place = GetParam().break_json(root);
  WriteFileBytes(file, root.dump(1));
  std::string message = GetParam().message;
  // The folder differs from one test to the next, so the table holds a mark of 8 characters that
  // is replaced here. Put together, a line reads like "drift:
  // <assets>/templates/track/straight.json: /children: has no child 0: the exit anchor is
  // missing".
  if (const auto at = message.find("{assets}"); at != std::string::npos) message.replace(at, 8, Shown(""));
  ExpectOneLineAndExitCode2(RunOnBrokenContent(),
                            "drift: " + Shown(GetParam().file) + ": " + place + message);
}

// GoogleTest requires these names to be unique and made of letters and digits, so a new case must
// follow that too.
INSTANTIATE_TEST_SUITE_P(Content, ContentFaults, testing::ValuesIn(kContentCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(BrokenContent, BadJsonNamesTheLineAndColumn) {
  const fs::path file = folders_.assets() / "scenes/main.json";
  std::string text = ReadFileBytes(file);
  // Half of the file ends inside an open object. The expected text stops at "line " so that edits
  // to the scene do not break the test.
  WriteFileBytes(file, text.substr(0, text.size() / 2));
  ExpectOneLineAndExitCode2(RunOnBrokenContent(), "drift: " + Shown("scenes/main.json") + ": line ");
}

TEST_F(BrokenContent, ANumberTooLargeForTheGameIsNamedWithItsPlace) {
  const fs::path file = folders_.assets() / "templates/track/straight.json";
  std::string text = ReadFileBytes(file);
  // Goes in as the first element of the file's first array, with its comma, so the syntax stays
  // valid and only the value is at fault: a double ends near 1.8e308.
  text.insert(text.find('[') + 1, "1e400, ");
  WriteFileBytes(file, text);
  const DriftResult result = RunOnBrokenContent();
  ExpectOneLineAndExitCode2(result, "drift: " + Shown("templates/track/straight.json") + ": line ");
  EXPECT_NE(result.err.find(": the number 1e400 is too large"), std::string::npos) << result.Describe();
}

// A sprite's settings file is content too.
TEST_F(BrokenContent, BrokenSpriteSettingsAreNamed) {
  struct Case {
    const char* settings;
    const char* message;
  };
  // In order: a wrong type, a zero where only positive numbers make sense, a word inside the
  // pivot, a number that fits a double but not a float, and a file whose top level is an array.
  // Each pass overwrites the same settings file, so nothing has to be restored in between.
  for (const Case& c :
       {Case{R"({"pixels_per_unit": "x"})", "pixels_per_unit must be a number greater than 0"},
        Case{R"({"pixels_per_unit": 0})", "pixels_per_unit must be a number greater than 0"},
        Case{R"({"pivot": [0.5, "top"]})", "pivot must be [x, y]"},
        Case{R"({"pivot": [1e300, 0]})", "pivot must be [x, y]"},
        Case{R"([160])", "not a JSON object of sprite settings"}}) {
    SCOPED_TRACE(c.settings);
    WriteFileBytes(folders_.assets() / "sprites/guide_line.json", c.settings);
    ExpectOneLineAndExitCode2(
        RunOnBrokenContent(),
        "sprite \"sprites/guide_line\": " + (folders_.assets() / "sprites/guide_line.json").string() + ": " +
            c.message);
  }
}

// A content name never leads out of the assets, not even through a link planted inside them.
TEST_F(BrokenContent, AnAssetLinkedOutsideTheAssetsIsRefused) {
  const fs::path sprite = folders_.assets() / "sprites/gem.png";
  // The picture itself stays intact and readable through the link. Only where it really lies can
  // be the reason for the refusal.
  fs::rename(sprite, folders_.root() / "outside.png");
  fs::create_symlink(folders_.root() / "outside.png", sprite);
  const DriftResult result = RunOnBrokenContent();
  EXPECT_EQ(result.exit_code, 2) << result.Describe();
  // Two messages are expected here, the refusal and then the sprite that is missing because of it,
  // so the check for a single line does not fit.
  EXPECT_NE(result.err.find("resource \"sprites/gem\" leads outside the resource folder"), std::string::npos)
      << result.Describe();
  EXPECT_NE(result.err.find("sprite \"sprites/gem\": there is no sprite"), std::string::npos)
      << result.Describe();
}

// Without its fonts the game would show no text at all, so it does not start. (Copies of
// Debian's fonts, which DRIFT_FONTS points the game at, are damaged in turn.)
TEST_F(BrokenContent, FontsThatCannotBeUsedStopTheStart) {
  const fs::path fonts = folders_.root() / "fonts";
  fs::create_directories(fonts);
  for (const char* font : {"DejaVuSans.ttf", "DejaVuSans-Bold.ttf"})
    fs::copy_file(fs::path("/usr/share/fonts/truetype/dejavu") / font, fonts / font);
  // One font is broken at a time while the other stays good, which shows that both are needed and
  // that the message names the right one.
  for (const char* font : {"DejaVuSans.ttf", "DejaVuSans-Bold.ttf"}) {
    const fs::path file = fonts / font;
    const std::string good = ReadFileBytes(file);
    // The missing case goes first; the damaged case then creates the file again with only its
    // first 300 bytes.
    for (const bool missing : {true, false}) {
      SCOPED_TRACE(std::string(font) + (missing ? " missing" : " damaged"));
      if (missing)
        fs::remove(file);
      else
        WriteFileBytes(file, good.substr(0, 300));
      // Stops at the bracket because the reason inside it depends on the kind of damage.
      ExpectOneLineAndExitCode2(RunOnBrokenContent(fonts), file.string() + ": cannot be used as a font (");
    }
    // Puts the font back before the other one is broken; otherwise two fonts would be at fault in
    // the next pass.
    WriteFileBytes(file, good);
  }
}

// Without its picture the default car is drawn plain, in its own red, and the game plays on.
TEST_F(BrokenContent, TheDefaultCarWithoutItsPictureIsDrawnPlain) {
  const fs::path picture = folders_.assets() / "resources/Textures/Car/0default.png";
  // The damaged file begins with a correct PNG signature and then breaks off, so it is
  // recognisable as a picture but cannot be decoded.
  for (const bool missing : {true, false}) {
    SCOPED_TRACE(missing ? "missing" : "damaged");
    if (missing)
      fs::remove(picture);
    else
      WriteFileBytes(picture, "\x89PNG\r\n\x1a\n cut");
    const fs::path shot = folders_.root() / "run.png";
    DriftRun run;
    run.args = {"--headless", "--autoplay", "--seconds", "3", "--screenshot", shot.string()};
    run.env = folders_.env();
    const DriftResult result = RunDrift(run);
    // Unlike the other faults in these tests, this one must not stop the game, so success is
    // expected along with the message.
    ASSERT_EQ(result.exit_code, 0) << result.Describe();
    EXPECT_NE(
        result.err.find("the default car's picture " + Shown("resources/Textures/Car/0default.png") +
                        (missing ? " is missing" : " cannot be used") + "; drawing a plain red car instead"),
        std::string::npos)
        << result.Describe();
    // A damaged picture gives one line more than a missing one. An exact count also catches a
    // message that is repeated while the game runs.
    EXPECT_EQ(result.ErrLines().size(), missing ? 1u : 2u) << "said once: " << result.Describe();
    // The message alone does not prove that a car was drawn, so the screenshot is searched for the
    // car's red.
    EXPECT_GE(Picture::Load(shot).Count(kCarRed, 12), 100) << "no car on the road";
  }
}

// Files are named where they are, whatever the assets folder is called.
TEST_F(BrokenContent, AMissingFileIsNamedWhereItShouldBe) {
  // The new name has a space in it, so the path must come through whole. The fixture's own helper
  // for paths still uses the old name and cannot be used after this.
  const fs::path renamed = folders_.root() / "game data";
  fs::rename(folders_.assets(), renamed);
  // The first file is not put back, so in the second pass both are missing. The single line
  // expected then must name the scene, which has to be reported before the animation.
  for (const char* file : {"anim/gem_counter.json", "scenes/main.json"}) {
    SCOPED_TRACE(file);
    fs::remove(renamed / file);
    DriftRun run;
    run.args = {"--headless", "--autoplay", "--seconds", "2"};
    // Set directly, because the assets are no longer under the name the fixture gave them.
    run.env = {{"DRIFT_ASSETS", renamed.string()}};
    ExpectOneLineAndExitCode2(RunDrift(run),
                              fs::weakly_canonical(renamed).string() + "/" + file + ": no such file");
  }
}

}  // namespace
}  // namespace test_support
