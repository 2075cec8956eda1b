/*
 * Drives the asset manager through its queue: tests write small files to a temporary folder,
 * enqueue them under names, run the load and then look up the results or the errors. Enqueuing
 * only registers work, so lookups and error checks come after loadAll() has returned. The cases
 * cover prefix lookup, trimmed atlas frames, awkward and broken XML, and the progress callback,
 * including assets queued from inside it. The fixture gives each test its own folder, software
 * renderer and manager, so nothing carries over between tests.
 */
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include "qp/assets/AssetManager.h"
#include "qp/display/Image.h"
#include "qp/display/Stage.h"
#include "qp/image/Bitmap.h"
#include "qp/render/SdlRenderBackend.h"
#include "support/RenderStage.h"

namespace {

namespace fs = std::filesystem;
using qp::AssetManager;

// The entries are deliberately out of name order, and "animal" and "ani" nearly match the prefix
// "anim_", so both sorting and matching are put to the test. Only "trimmed" covers the coloured
// pixels that SetUp paints at (4, 4).
const char* TINY_ATLAS_XML = R"(<?xml version="1.0" encoding="utf-8"?>
<TextureAtlas imagePath="tiny.png">
  <SubTexture name="anim_0010" x="0" y="0" width="2" height="2"/>
  <SubTexture name="anim_0002" x="2" y="0" width="2" height="2"/>
  <SubTexture name="anim_0001" x="4" y="0" width="2" height="2"/>
  <SubTexture name="animal" x="6" y="0" width="2" height="2"/>
  <SubTexture name="ani" x="8" y="0" width="2" height="2"/>
  <SubTexture name="trimmed" x="4" y="4" width="2" height="2" frameX="-3" frameY="-1" frameWidth="8" frameHeight="6"/>
</TextureAtlas>
)";

// A 16 x 16 atlas picture and its description in a fresh folder, plus a
// software renderer for the textures.
class AssetFiles : public ::testing::Test {
protected:
    // SDL video is started once by the test main.

    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // Process id plus test name keeps test processes running at the same time out of each
        // other's files.
        dir = fs::temp_directory_path() /
              ("qp_assets_" + std::to_string(getpid()) + "_" + info->name());
        // Clears anything left by an earlier run that ended before TearDown and had the same
        // process id.
        fs::remove_all(dir);
        // Parameterised tests have a slash in their name, which makes the path nested, so the
        // parent folder has to be created as well.
        fs::create_directories(dir);
        qp::Bitmap pixels(16, 16, 0x00000000);
        pixels.fillRect(4, 4, 2, 2, 0xFF0000FF);
        std::string err;
        ASSERT_TRUE(pixels.savePng(path("tiny.png"), &err)) << err;
        write("tiny.xml", TINY_ATLAS_XML);
        backend = qp::createSoftwareSurfaceBackend(64, 64);
        ASSERT_NE(backend, nullptr);
        assets = std::make_unique<AssetManager>(*backend);
    }
    void TearDown() override {
        // The manager was built on a reference to the backend, so it goes first. The member order
        // below gives the same sequence if TearDown is not what destroys it.
        assets.reset();
        fs::remove_all(dir);
    }

    std::string path(const std::string& file) const { return (dir / file).string(); }
    void write(const std::string& file, const std::string& text) const {
        std::ofstream out(path(file), std::ios::binary);
        out << text;
    }
    // A null texture turns into a visible "(null)" entry, so a comparison fails with a readable
    // list instead of crashing on the dereference.
    std::vector<std::string> names(const std::vector<qp::TexturePtr>& ts) const {
        std::vector<std::string> out;
        for (auto& t : ts) out.push_back(t ? t->name() : "(null)");
        return out;
    }

    fs::path dir;
    std::unique_ptr<qp::RenderBackend> backend;
    std::unique_ptr<AssetManager> assets;
};

TEST_F(AssetFiles, TexturesByPrefixComeInNameOrder) {
    assets->enqueueAtlas("tiny", path("tiny.png"), path("tiny.xml"));
    assets->loadAll();
    EXPECT_TRUE(assets->errors().empty());
    EXPECT_EQ(names(assets->getTextures("anim_")), (std::vector<std::string>{"anim_0001", "anim_0002", "anim_0010"}));
    // The shorter prefix also takes in "animal", which sorts last because '_' comes before 'a' in
    // ASCII. "ani" is shorter than the prefix and stays out.
    EXPECT_EQ(names(assets->getTextures("anim")),
              (std::vector<std::string>{"anim_0001", "anim_0002", "anim_0010", "animal"}));
    EXPECT_TRUE(assets->getTextures("zebra").empty());
    auto first = assets->getTextures("anim_").front();
    // Names alone would not show that the right rectangle was attached; x = 4 belongs to anim_0001
    // and to no other anim_ entry.
    EXPECT_DOUBLE_EQ(first->region().x, 4);
    EXPECT_DOUBLE_EQ(first->width(), 2);
    ASSERT_NE(assets->getAtlas("tiny"), nullptr);
    EXPECT_EQ(assets->getAtlas("tiny")->size(), 6u);
}

TEST_F(AssetFiles, AnAtlasLoadedLaterJoinsTheTextureListsAlreadyAskedFor) {
    assets->enqueueAtlas("tiny", path("tiny.png"), path("tiny.xml"));
    assets->loadAll();
    // Both prefixes are asked for before the second atlas exists, so a manager that remembers its
    // answers has to renew them, including the empty one for "more_".
    ASSERT_EQ(names(assets->getTextures("anim_")), (std::vector<std::string>{"anim_0001", "anim_0002", "anim_0010"}));
    ASSERT_TRUE(assets->getTextures("more_").empty());
    write("more.xml", R"(<?xml version="1.0" encoding="utf-8"?>
<TextureAtlas imagePath="tiny.png">
  <SubTexture name="anim_0005" x="0" y="0" width="2" height="2"/>
  <SubTexture name="more_a" x="2" y="0" width="2" height="2"/>
</TextureAtlas>
)");
    assets->enqueueAtlas("more", path("tiny.png"), path("more.xml"));
    assets->loadAll();
    EXPECT_TRUE(assets->errors().empty());
    EXPECT_EQ(names(assets->getTextures("anim_")),
              (std::vector<std::string>{"anim_0001", "anim_0002", "anim_0005", "anim_0010"}));
    EXPECT_EQ(names(assets->getTextures("more_")), (std::vector<std::string>{"more_a"}));
}

TEST_F(AssetFiles, TrimmedFrameKeepsItsFullSizeAndDrawsItsPixelsInPlace) {
    assets->enqueueAtlas("tiny", path("tiny.png"), path("tiny.xml"));
    assets->loadAll();
    qp::TexturePtr t = assets->getTexture("trimmed");
    ASSERT_NE(t, nullptr);
    EXPECT_DOUBLE_EQ(t->width(), 8);
    EXPECT_DOUBLE_EQ(t->height(), 6);
    // The description gives the frame's origin relative to the trimmed pixels, so the sign flips:
    // frameX -3 means the pixels start 3 to the right inside the 8 x 6 frame.
    EXPECT_DOUBLE_EQ(t->offsetX(), 3);
    EXPECT_DOUBLE_EQ(t->offsetY(), 1);

    auto stage = std::make_shared<qp::Stage>(64, 64);
    auto img = std::make_shared<qp::Image>(t);
    img->setPosition(10, 10);
    img->setScale(2);
    stage->addChild(img);
    EXPECT_DOUBLE_EQ(img->width(), 16);
    EXPECT_DOUBLE_EQ(img->height(), 12);
    qp::Bitmap out;
    // A fatal assertion inside the helper returns only from the helper; this wrapper stops the
    // test as well, before an unfilled bitmap is examined.
    ASSERT_NO_FATAL_FAILURE(out = qtest::renderStage(*backend, *stage));
    // The 2 x 2 red region sits 3 and 1 pixels into the frame, doubled.
    for (int y = 8; y < 24; ++y)
        for (int x = 8; x < 30; ++x) {
            // Position plus scaled offset: x starts at 10 + 3 * 2 = 16 and y at 10 + 1 * 2 = 12,
            // and the 2-pixel region doubles to 4. The scan reaches beyond the 16 x 12 frame so
            // that stray pixels around it are noticed too.
            bool red = x >= 16 && x < 20 && y >= 12 && y < 16;
            EXPECT_EQ(out.pixel(x, y), red ? 0xFF0000FFu : 0x000000FFu) << x << "," << y;
        }
}

TEST_F(AssetFiles, MissingTextureIsNullAndReportedOncePerName) {
    assets->enqueueAtlas("tiny", path("tiny.png"), path("tiny.xml"));
    assets->loadAll();
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(assets->getTexture("no_such_picture"), nullptr);
    EXPECT_EQ(assets->getTexture("no_such_picture"), nullptr);
    std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_FALSE(assets->hasTexture("no_such_picture"));
    EXPECT_TRUE(assets->hasTexture("ani"));
    // One occurrence and no second one proves that the repeated lookup stayed silent. It also
    // means the message may contain the name only once.
    size_t first = said.find("no_such_picture");
    ASSERT_NE(first, std::string::npos) << said;
    EXPECT_EQ(said.find("no_such_picture", first + 1), std::string::npos) << said;
}

TEST_F(AssetFiles, XmlWithByteOrderMarkAndAwkwardComments) {
    // A comment ends at its first closer, whatever "<!--" or "--" it holds.
    write("table.xml", "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
                       "<!-- header -- with dashes -->\n"
                       "<rows>\n"
                       "  <!-- an old <!-- nested opener, then -- dashes --><row id=\"1\"/>\n"
                       "  <row id=\"2\" name=\"caf\xC3\xA9\"/><!---->\n"
                       "</rows>\n");
    assets->enqueueXml("table", path("table.xml"));
    assets->loadAll();
    // The streamed text is evaluated only when the assertion fails, so front() is not called on an
    // empty list.
    ASSERT_TRUE(assets->errors().empty()) << assets->errors().front();
    const pugi::xml_document* doc = assets->getXml("table");
    ASSERT_NE(doc, nullptr);
    std::vector<std::string> ids;
    // Both rows must survive: a parser that counted nested openers would swallow row 1 together
    // with the comment in front of it.
    for (pugi::xml_node r : doc->child("rows").children("row")) ids.push_back(r.attribute("id").as_string());
    EXPECT_EQ(ids, (std::vector<std::string>{"1", "2"}));
    EXPECT_STREQ(doc->child("rows").find_child_by_attribute("row", "id", "2").attribute("name").as_string(),
                 "caf\xC3\xA9");
    EXPECT_EQ(assets->getXml("other"), nullptr);
}

TEST(AssetXml, ParseErrorNamesTheLine) {
    pugi::xml_document doc;
    std::string err;
    EXPECT_FALSE(AssetManager::parseXml("<a>\n<b>\n</a>\n", doc, &err));
    EXPECT_NE(err.find("line"), std::string::npos) << err;
    EXPECT_TRUE(AssetManager::parseXml("<a><!-- x -- y <!-- z --></a>", doc, &err)) << err;
}

// One failing load. The what text also becomes the test's name, so it must be unique and made of
// letters, digits or underscores.
struct BrokenAsset {
    const char* what;
    const char* kind;  // "atlas", "xml" or "bitmap"
    const char* file;  // contents of the one file it needs; null: the file is missing
    const char* expectInError;
};

// WithParamInterface adds the parameter without a second ::testing::Test base, which AssetFiles
// already brings in.
class BrokenAssets : public AssetFiles, public ::testing::WithParamInterface<BrokenAsset> {};

TEST_P(BrokenAssets, GiveOneErrorNamingTheAssetAndNoCrash) {
    const BrokenAsset& c = GetParam();
    std::string kind = c.kind;
    const std::string file = path("broken.dat");
    // With a null file nothing is written, and as the folder is fresh the path is certain not to
    // exist.
    if (c.file) write("broken.dat", c.file);
    if (kind == "atlas") {
        // Only one half of the atlas is broken in each case, and the other is the valid tiny one,
        // so the single expected error can be traced to one cause.
        if (std::string(c.what) == "atlasPictureMissing") assets->enqueueAtlas("dig", file, path("tiny.xml"));
        else
            assets->enqueueAtlas("dig", path("tiny.png"), file);
    } else if (kind == "xml") {
        assets->enqueueXml("dig", file);
    } else {
        assets->enqueueBitmap("dig", file);
    }
    assets->enqueueXml("fine", path("tiny.xml"));  // what comes after still loads
    assets->loadAll();
    // Has to be fatal, because the next line takes a reference to the first error.
    ASSERT_EQ(assets->errors().size(), 1u);
    const std::string& err = assets->errors().front();
    EXPECT_NE(err.find("'dig'"), std::string::npos) << err;
    EXPECT_NE(err.find("broken.dat"), std::string::npos) << err;
    EXPECT_NE(err.find(c.expectInError), std::string::npos) << err;
    // The name is looked up in all three kinds of asset, so a failed load may not leave a partial
    // entry under any of them.
    EXPECT_EQ(assets->getAtlas("dig"), nullptr);
    EXPECT_EQ(assets->getXml("dig"), nullptr);
    EXPECT_EQ(assets->getBitmap("dig"), nullptr);
    EXPECT_NE(assets->getXml("fine"), nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BrokenAssets,
    ::testing::Values(BrokenAsset{"atlasPictureMissing", "atlas", nullptr, "picture"},
                      BrokenAsset{"atlasXmlMissing", "atlas", nullptr, "cannot read"},
                      BrokenAsset{"atlasXmlMalformed", "atlas", "<TextureAtlas>\n<SubTexture name=\"a\"\n", "line"},
                      BrokenAsset{"xmlMissing", "xml", nullptr, "cannot read"},
                      BrokenAsset{"xmlMalformed", "xml", "<rows>\n<row></rows>\n", "line 2"},
                      BrokenAsset{"xmlEmpty", "xml", "", "line"},
                      BrokenAsset{"bitmapMissing", "bitmap", nullptr, "picture"},
                      BrokenAsset{"bitmapNotAPicture", "bitmap", "this is not a png", "picture"}),
    [](const auto& info) { return std::string(info.param.what); });

TEST_F(AssetFiles, ProgressRisesAndEndsWithExactlyOneOne) {
    assets->enqueueAtlas("tiny", path("tiny.png"), path("tiny.xml"));
    assets->enqueueXml("missing", path("missing.xml"));  // a failure still counts as done
    assets->enqueueXml("again", path("tiny.xml"));
    std::vector<double> seen;
    // Each finished asset reports done / total, so three assets give 1/3, 2/3 and 1. The last
    // value is compared exactly, since a caller may wait for progress == 1.0.
    assets->loadQueue([&](double p) { seen.push_back(p); });
    EXPECT_TRUE(assets->isLoading());
    assets->loadAll();
    EXPECT_FALSE(assets->isLoading());
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_NEAR(seen[0], 1.0 / 3, 1e-9);
    EXPECT_NEAR(seen[1], 2.0 / 3, 1e-9);
    EXPECT_EQ(seen[2], 1.0);
}

TEST_F(AssetFiles, ProgressOfAnEmptyQueueIsOneAtOnce) {
    std::vector<double> seen;
    assets->loadQueue([&](double p) { seen.push_back(p); });
    // With nothing to do, step() returns false and progress is 1 rather than 0 / 0. The check
    // follows the step, so it does not matter which of the two calls reports the value.
    EXPECT_FALSE(assets->step());
    EXPECT_EQ(seen, (std::vector<double>{1.0}));
}

TEST_F(AssetFiles, AssetsQueuedWhileLoadingStillEndWithOneOne) {
    // A loader that queues what the first document lists, as data tables do.
    assets->enqueueXml("index", path("tiny.xml"));
    assets->enqueueXml("second", path("tiny.xml"));
    std::vector<double> seen;
    bool queuedMore = false;
    assets->loadQueue([&](double p) {
        seen.push_back(p);
        // The flag limits this to the first callback; otherwise every finished asset would queue
        // two more and loading would not end.
        if (!queuedMore) {
            queuedMore = true;
            assets->enqueueXml("late1", path("tiny.xml"));
            assets->enqueueXml("late2", path("tiny.xml"));
        }
    });
    assets->loadAll();
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(std::count(seen.begin(), seen.end(), 1.0), 1);
    EXPECT_EQ(seen.back(), 1.0);
    // Equal neighbours are allowed: 1 of 2 done gives 0.5, and after two more are queued the next
    // report is 2 of 4, again 0.5.
    for (size_t i = 1; i < seen.size(); ++i) EXPECT_GE(seen[i], seen[i - 1]);
    EXPECT_NE(assets->getXml("late2"), nullptr);
}

}  // namespace
