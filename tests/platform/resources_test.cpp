/*
 * Tests two steps of loading assets: finding the asset directory, and turning names into files
 * below a resource folder. Each ResourceFolderTest case starts from a fresh scratch tree, calls
 * Resolve or ListFolder, and compares the answer with known paths. The two calls must agree: a
 * listed name must also resolve, and a link that leads outside must do neither. The AssetDir tests
 * instead point DRIFT_ASSETS at a scratch path and look at what FindAssetDir returns and reports.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/resources/asset_dir.h"
#include "platform/resources/resource_folder.h"
#include "support/platform/notice_capture.h"
#include "support/platform/scoped_env.h"
#include "support/platform/scratch_dir.h"
#include "support/platform/test_identity.h"

namespace platform {
namespace {

namespace fs = std::filesystem;
using test_support::kTestGame;
using test_support::NoticeCapture;
using test_support::ScopedEnv;
using test_support::ScratchDir;
using test_support::WriteFileBytes;

// A resource folder with a few cars, some traps inside it, and files just outside it.
class ResourceFolderTest : public testing::Test {
 protected:
  // The first write relies on WriteFileBytes to make missing parent folders. create_directory and
  // create_symlink do not make them, so they must come later.
  ResourceFolderTest() {
    for (const char* car : {"0default", "red", "Blue", "zeta", "\xC3\xA9lan", "bad\x01name"}) {
      WriteFileBytes(cars_ / (std::string(car) + ".png"), car);
    }
    WriteFileBytes(cars_ / "notes.txt", "not a sprite");
    fs::create_directory(cars_ / "folder.png");
    fs::create_symlink("0default.png", cars_ / "alias.png");

    WriteFileBytes(scratch_.path() / "outside.png", "secret");
    WriteFileBytes(scratch_.path() / "resources-evil" / "x.png", "secret");
    fs::create_symlink(scratch_.path() / "outside.png", cars_ / "escape.png");
    fs::create_symlink(scratch_.path(), root_ / "Textures" / "Out");
    // A relative target is read from the link's own folder, so two steps up from Textures is the
    // scratch directory.
    fs::create_symlink("../../resources-evil", root_ / "Textures" / "Sibling");
  }

  // Members are built in this order and each path uses the one before it. folder_ is built before
  // the constructor body fills the tree, so its answers must reflect files added later.
  ScratchDir scratch_;
  fs::path root_ = scratch_.path() / "resources";
  fs::path cars_ = root_ / "Textures" / "Car";
  ResourceFolder folder_{root_};
  NoticeCapture log_;
};

TEST_F(ResourceFolderTest, GoodNamesResolveInsideTheFolder) {
  EXPECT_EQ(folder_.Resolve("Textures/Car/0default"), cars_ / "0default.png");
  EXPECT_EQ(folder_.Resolve("Textures/Car/Blue"), cars_ / "Blue.png");
  EXPECT_EQ(folder_.Resolve("Textures/Car/notes", ".txt"), cars_ / "notes.txt");
  EXPECT_EQ(folder_.Resolve("Textures/Car/alias"), cars_ / "0default.png");  // a link that stays inside
  EXPECT_TRUE(log_.notices().empty());
}

TEST_F(ResourceFolderTest, BadNamesNeverResolve) {
  // Some targets exist, so nullopt means refusal and not just a missing file:
  // "Textures/Car/../../../outside" climbs to the scratch directory, where outside.png lies. The
  // explicit length 22 is 13 for "Textures/Car/", 8 for "0default" and 1 for the NUL, which a
  // plain C string would lose.
  const std::vector<std::string> names = {
      "../x",
      "/etc/passwd",
      "Textures/Car/../../../etc/passwd",
      "Textures/Car/../../../outside",
      "./Textures/Car/0default",
      "Textures\\Car\\0default",
      "",
      "Textures//Car/0default",
      "Textures/Car/0default/",
      "Textures/Car/0de\nfault",
      std::string("Textures/Car/0default\0", 22),
      "Textures/Car/\x7f",
      "Textures/Car/escape",   // a link to a file outside
      "Textures/Out/outside",  // a linked folder outside
      "Textures/Sibling/x",    // outside, though its path starts like the root's
      "Textures/Car/missing",
      "Textures/Car/folder",
  };
  for (const std::string& name : names) {
    SCOPED_TRACE(testing::PrintToString(name));
    EXPECT_EQ(folder_.Resolve(name), std::nullopt);
  }
}

TEST_F(ResourceFolderTest, RefusedNamesAreNamedOnOneLine) {
  EXPECT_EQ(folder_.Resolve("Textures/Car/0de\nfault"), std::nullopt);
  ASSERT_EQ(log_.notices().size(), 1u);
  EXPECT_NE(log_.notices()[0].find("0de\\x0afault"), std::string::npos) << log_.notices()[0];
  EXPECT_EQ(log_.notices()[0].find('\n'), std::string::npos);
}

TEST_F(ResourceFolderTest, ListsTheFolderInByteOrder) {
  // Bytes compare as unsigned: '0' is 0x30, 'B' 0x42, 'a' 0x61 and the accented name starts with
  // 0xC3, so it comes last. The directory, the outside link and the name with a control character
  // are left out.
  const std::vector<std::string> cars = folder_.ListFolder("Textures/Car");
  EXPECT_EQ(cars, (std::vector<std::string>{"0default", "Blue", "alias", "red", "zeta", "\xC3\xA9lan"}));
  for (const std::string& car : cars) EXPECT_TRUE(folder_.Resolve("Textures/Car/" + car)) << car;
  EXPECT_EQ(folder_.ListFolder("Textures/Car", ".txt"), std::vector<std::string>{"notes"});
}

TEST_F(ResourceFolderTest, BadFolderNamesListNothing) {
  for (const char* name : {"", "/etc", "../resources-evil", "Textures/Out", "Textures/Sibling",
                           "Textures/None", "Textures/Car/0default.png"}) {
    SCOPED_TRACE(name);
    EXPECT_TRUE(folder_.ListFolder(name).empty());
  }
}

TEST_F(ResourceFolderTest, AFolderReachedThroughALinkStillWorks) {
  fs::create_symlink(root_, scratch_.path() / "linked-resources");
  // Paths come back under the real root, not under the link.
  const ResourceFolder linked(scratch_.path() / "linked-resources");
  EXPECT_EQ(linked.Resolve("Textures/Car/red"), cars_ / "red.png");
  EXPECT_EQ(linked.ListFolder("Textures/Car").size(), 6u);
}

// ---- Finding the assets ----

TEST(AssetDir, TakesDriftAssetsWhenItHoldsResources) {
  ScratchDir scratch;
  fs::create_directories(scratch.path() / "assets" / "resources");
  ScopedEnv assets("DRIFT_ASSETS", (scratch.path() / "assets").c_str());
  EXPECT_EQ(FindAssetDir("drift", kTestGame), scratch.path() / "assets");
}

TEST(AssetDir, PassesOverDriftAssetsWithoutResources) {
  ScratchDir scratch;
  WriteFileBytes(scratch.path() / "a-file", "");
  for (const fs::path& chosen : {scratch.path(), scratch.path() / "a-file", scratch.path() / "missing"}) {
    SCOPED_TRACE(chosen);
    // A new capture for each pass keeps notices()[0] tied to the current path.
    NoticeCapture log;
    ScopedEnv assets("DRIFT_ASSETS", chosen.c_str());
    const fs::path found = FindAssetDir("drift", kTestGame);
    EXPECT_NE(found, chosen);
    // The fallback depends on the machine, so either no directory or one holding resources is
    // accepted.
    EXPECT_TRUE(found.empty() || fs::is_directory(found / "resources")) << found;
    ASSERT_FALSE(log.notices().empty());
    EXPECT_NE(log.notices()[0].find("DRIFT_ASSETS"), std::string::npos);
  }
}

}  // namespace
}  // namespace platform
