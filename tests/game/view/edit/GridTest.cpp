/*
 * Checks the record of taken cells, the rows of cell states computed from it, the colours of those
 * states and the tiles drawn for them. A building is allocated in the manager, which then fills a
 * renderer's row with states; refreshing the renderer turns the row into child nodes. Colours and
 * tile textures are static, so the fixture resets them before and after each test.
 */
#include "core/platform/Image.h"
#include "game/core/ObjectType.h"
#include "game/definitions/BuildingDefinition.h"
#include "game/model/station/BuildableVO.h"
#include "game/model/station/GridColors.h"
#include "game/view/edit/GridRenderer.h"
#include "game/view/edit/GridsManager.h"
#include "platform/services/HostImage.h"
#include "support/core/RecordedLog.h"
#include "support/game/definitions/TestDefinitions.h"
#include "support/zentile2d/SceneTest.h"

#include <gmock/gmock.h>

namespace duzeva::game {
namespace {

using testing::ElementsAreArray;

constexpr int E = GridsManager::EMPTY;
constexpr int F = GridsManager::FULL;
constexpr int V = GridsManager::VALID;
constexpr int I = GridsManager::INVALID;
constexpr int IV = GridsManager::ITEM_VALID;
constexpr int II = GridsManager::ITEM_INVALID;

/// A grid of the running engine, with buildings two and five cells wide.
class Grid : public zentile::SceneTest {
protected:
    Grid() {
        definitions.add(ObjectType::BUILDING, {{"id", 1}, {"width", 40}, {"height", 30}, {"content_width", 2}});
        definitions.add(ObjectType::BUILDING, {{"id", 2}, {"width", 100}, {"height", 30}, {"content_width", 5}});
        database = definitions.build();
        core::Image::init([] { return make<platform::HostImage>(); }, [] { return make<platform::HostImageData>(); });
        GridColors::reset();
        GridRenderer::resetTextures();
    }

    ~Grid() override {
        GridColors::reset();
        GridRenderer::resetTextures();
        core::Image::reset();
    }

    Ref<BuildingVO> building(const std::string& defId, int x) {
        return BuildingVO::createBuilding("b" + std::to_string(x), database->get<BuildingDefinition>(defId), x, 1);
    }

    core::RecordedLog log;
    TestDefinitions definitions;
    Ref<IDefinitionsDatabase> database;
    // These two are made before the constructor's body runs, and so before the image factories are
    // installed and the static colours and textures are reset.
    Ref<GridsManager> grid = make<GridsManager>();
    Ref<GridRenderer> row = make<GridRenderer>();
};

TEST_F(Grid, APlacementRowMarksTheFreeRunsThatTheBuildingFits) {
    grid->gridsCount = 10;
    // A row of 10 runs from cell -5 to 4, so a building two wide at -2 takes indices 3 and 4. That
    // leaves a run of 3 free cells on the left and one of 5 on the right.
    grid->allocateGrids(building("1", -2));
    // Size 4 fits the right run alone, 6 fits neither and 3 fits both. With size 0 nothing is
    // being placed, and free cells stay empty.
    const struct {
        int size;
        std::vector<int> cells;
    } cases[] = {
        {0, {E, E, E, F, F, E, E, E, E, E}},
        {4, {I, I, I, F, F, V, V, V, V, V}},
        {6, {I, I, I, F, F, I, I, I, I, I}},
        {3, {V, V, V, F, F, V, V, V, V, V}},
    };
    for (const auto& [size, cells] : cases) {
        grid->computePlacementGrid(row, size);
        EXPECT_THAT(row->grids(), ElementsAreArray(cells)) << "size " << size;
    }
    // A row left too long by earlier use is cut back to the manager's count.
    row->grids().resize(12, E);
    grid->computePlacementGrid(row);
    EXPECT_EQ(row->grids().size(), 10U);
    grid->gridsCount = 0;
    grid->computePlacementGrid(row, 2);
    EXPECT_TRUE(row->grids().empty());
}

TEST_F(Grid, TheCellsUnderADraggedBuildingSayWhetherItFits) {
    grid->allocateGrids(building("1", 4));
    // Three cells from cell 3 are 3, 4 and 5, and the building holds 4 and 5. The answer covers
    // the whole item, while the row marks each cell on its own.
    EXPECT_FALSE(grid->computeTemporaryGrid(row, 3, 3));
    EXPECT_THAT(row->grids(), ElementsAreArray({IV, II, II}));
    EXPECT_TRUE(grid->computeTemporaryGrid(row, 2, 6));
    EXPECT_THAT(row->grids(), ElementsAreArray({IV, IV}));
    // The building passed here is a new object with the same place and width, so cells are freed
    // by range and not by identity.
    grid->deallocateGrids(building("1", 4));
    EXPECT_TRUE(grid->computeTemporaryGrid(row, 3, 3));
}

TEST_F(Grid, ARangeOutsideTheRecordIsRefusedWithAWarning) {
    // The record has 500 cells, from -250 to 249, stored at index cell + 250. Five cells from 245
    // end exactly at index 499.
    grid->allocateGrids(building("2", 245));
    EXPECT_EQ(grid->gridAt(499), F);
    log.takeMessages();
    grid->allocateGrids(building("2", 246));
    EXPECT_THAT(log.takeMessages(),
                testing::Contains(testing::HasSubstr("Trying to allocate grids outside limits! <246, 251)")));
    grid->allocateGrids(building("2", -251));
    EXPECT_THAT(log.takeMessages(), testing::Contains(testing::HasSubstr("<-251, -246)")));
    // The range from -251 would cover index 0 with its second cell. It is refused as a whole, so
    // that cell stays empty.
    EXPECT_EQ(grid->gridAt(0), E);
}

TEST_F(Grid, TheGameSettingOverridesColoursOnlyWhenItDividesIntoTriples) {
    // Each state has two neighbouring entries, the fill and then the border. Names match by case,
    // and a list of four parts is ignored, which leaves the default. Numbers may have a leading
    // blank but not a trailing one, and a leading zero does not make them octal: "010" is 10.
    const struct {
        std::string data;
        int index;
        int value;
    } cases[] = {
        {"valid,255,65280", 4, 0x0000FF},
        {"valid,255,65280", 5, 0x00FF00},
        {"valid,1,2,full", 4, 0x6B832F},
        {"VALID,1,2", 4, 0x6B832F},
        {"full,0x808080,0x000000", 2, 0x808080},
        {"empty,-1,0", 0, -1},
        {"empty, 12,x", 0, 12},
        {"empty,12 ,x", 0, 0},
        {"empty,010,-0X10", 0, 10},
        {"empty,010,-0X10", 1, -16},
    };
    for (const auto& [data, index, value] : cases) {
        GridColors::reset();
        GridColors::init(data);
        EXPECT_EQ(GridColors::colors[static_cast<std::size_t>(index)], value) << data;
    }
    GridColors::reset();
    GridColors::init("item_valid,0x111111,-1");
    EXPECT_EQ(GridColors::getARGBColor(9), 0xFFFFFFFFU) << "a border of -1 is white";
}

TEST_F(Grid, ARowDrawsATileForEachDrawnStateAtItsPlaneScale) {
    row->grids() = {E, F, V};
    row->refresh();
    // Cells are 10 wide with tiles at their middles, so x = 5 and 25 are indices 0 and 2. The full
    // cell between them gets no tile.
    ASSERT_EQ(row->childCount(), 2);
    EXPECT_EQ(row->firstChild()->x(), 5);
    EXPECT_EQ(row->lastChild()->x(), 25);
    // A second refresh replaces the tiles instead of adding to them.
    row->refresh();
    EXPECT_EQ(row->childCount(), 2);

    const auto half = make<GridRenderer>(0.5);
    half->grids() = {E, E, E};
    half->refresh();
    // At scale 0.5 a cell is 5 wide, so the third tile's middle is at 12.5.
    EXPECT_EQ(half->lastChild()->x(), 5 * 2 + 2.5);
    EXPECT_EQ(half->lastChild()->scaleX(), 0.5);

    // The tiles are made once, so a later change of colour is not drawn.
    GridColors::init("empty,-1,0");
    half->refresh();
    EXPECT_EQ(half->childCount(), 3);
    row->dispose();
    half->dispose();
}

} // namespace
} // namespace duzeva::game
