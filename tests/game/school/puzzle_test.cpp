// The sliding puzzle: the tiles it builds, the fixed shuffle, taps beside and away from the gap,
// and the win once every tile has come home.
#include <gmock/gmock.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/input/input.h"
#include "engine/media/renderer.h"
#include "engine/physics/collider.h"
#include "game/level/collision_detector.h"
#include "game/missions/school/st_puzzle_display.h"
#include "game/missions/school/st_puzzle_tile.h"
#include "tests/game/support/game_stage.h"

namespace {

using engine::Vector2;
using engine::Vector3;
using firebell::collisionDetector;
using firebell::ST_PuzzleDisplay;
using firebell::ST_PuzzleTile;
using firebell::testing::GameStage;

// Home cells of the tiles standing in each cell once the shuffle is over, top row first; the
// gap (home 0,0) ends in the middle.
const std::vector<std::vector<Vector2>> kShuffled = {
    {{0, 2}, {1, 1}, {1, 2}},
    {{0, 1}, {0, 0}, {2, 1}},
    {{1, 0}, {2, 2}, {2, 0}},
};
// Home cells of the tiles to tap, in order, to bring the shuffled grid home (a shortest way).
const std::vector<Vector2> kSolution = {{2, 2}, {2, 0}, {2, 1}, {2, 2}, {1, 1},
                                        {1, 2}, {2, 2}, {2, 1}, {2, 0}, {1, 0}};

bool near(const Vector3& a, const Vector3& b) {
    return engine::distance(a, b) < 1e-4f;
}

struct Puzzle : GameStage {
    Puzzle() {
        save("levelCondiotions", 6);
        EXPECT_TRUE(loadFile(std::string(FIREBELL_SCHOOL_FIXTURES) + "/puzzle.json"));
        display = path("Puzzle")->getComponent<ST_PuzzleDisplay>();
    }
    // Play begins (the puzzle is shown) after the 5 s briefing.
    void play() { advance(5.1); }
    // Built, gapped and shuffled, with every tile at rest.
    void shuffle() {
        play();
        advance(6);
    }
    ST_PuzzleTile& tile(Vector2 home) {
        return *display->tileAt(static_cast<int>(home.x), static_cast<int>(home.y));
    }
    ST_PuzzleTile& gap() { return tile({0, 0}); }
    std::vector<Vector2> cells() {
        std::vector<Vector2> out;
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j)
                out.push_back(tile({float(i), float(j)}).GridLocation);
        return out;
    }
    // A touch that begins and ends on a screen point, as a finger gives it.
    void touch(engine::Vector2 screen) {
        input().beginTouch(0, screen);
        frames(2);
        input().endTouch(0);
        frames(1);
    }
    long logged(const char* line) { return std::ranges::count(log(), line); }
    bool won() { return find("PakingPoint")->getComponent<collisionDetector>()->gameWin; }

    ST_PuzzleDisplay* display = nullptr;
};

TEST(Puzzle, BuildsAGridOfTilesEachShowingItsPieceOfThePicture) {
    Puzzle p;
    p.play();
    p.advance(0.9);
    ASSERT_EQ(p.display->TileDisplayArray.size(), 9u);
    EXPECT_EQ(p.display->Scale, Vector3(1.0f / 3, 1, 1.0f / 3));
    // Neighbouring homes 3.5 apart, the middle tile on the display's centre.
    EXPECT_TRUE(near(p.display->DisplayPositions.front(), {-3.5f, 0, 3.5f})) << "top row first";
    ST_PuzzleTile& corner = p.tile({2, 1});
    EXPECT_EQ(corner.gameObject().name(), "Tile 2,1");
    EXPECT_TRUE(near(corner.TargetPosition, {3.5f, 0, 0}));
    EXPECT_TRUE(near(corner.transform().localPosition(), {3.5f, 0, 0}));
    EXPECT_TRUE(corner.CorrectLocation);
    const engine::Material& piece =
        corner.gameObject().getComponent<engine::Renderer>()->material();
    EXPECT_EQ(piece.shaderName, "tileShader");
    EXPECT_EQ(piece.mainTexture()->name(), "picture");
    EXPECT_NEAR(piece.mainTextureOffset().x, 2.0f / 3, 1e-6);
    EXPECT_NEAR(piece.mainTextureOffset().y, 1.0f / 3, 1e-6);
    EXPECT_EQ(piece.textureScale(engine::Material::kMainTexture), Vector2(1.0f / 3, 1.0f / 3));
}

TEST(Puzzle, ShufflesAThreeByThreeGridAlikeEveryTime) {
    Puzzle p;
    p.shuffle();
    EXPECT_EQ(p.logged("a"), 5);
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 3; ++column) {
            const Vector2 cell{float(column), float(2 - row)};
            ST_PuzzleTile& t = p.tile(kShuffled[row][column]);
            EXPECT_EQ(t.GridLocation, cell) << "home " << t.gameObject().name();
            EXPECT_TRUE(near(t.transform().localPosition(),
                             p.display->DisplayPositions[static_cast<size_t>(row * 3 + column)]));
        }
    EXPECT_FALSE(p.gap().Active);
    EXPECT_FALSE(p.gap().gameObject().getComponent<engine::Renderer>()->enabled());
    EXPECT_FALSE(p.gap().gameObject().getComponent<engine::Collider>()->enabled());
    EXPECT_EQ(p.logged("Puzzle Complete!"), 0);

    Puzzle again;
    again.shuffle();
    EXPECT_EQ(again.cells(), p.cells());
}

TEST(Puzzle, ATapAwayFromTheGapMovesNothing) {
    Puzzle p;
    p.shuffle();
    const std::vector<Vector2> before = p.cells();
    // Home 0,2 stands in the top left corner, two cells from the gap in the middle.
    ST_PuzzleTile& far = p.tile({0, 2});
    const Vector3 target = far.TargetPosition;
    far.onMouseDown();
    p.advance(1);
    EXPECT_EQ(p.cells(), before);
    EXPECT_EQ(far.TargetPosition, target);
    p.gap().onMouseDown();
    EXPECT_EQ(p.cells(), before) << "the gap is never beside itself";
}

TEST(Puzzle, ATapBesideTheGapSlidesTheTileIntoIt) {
    Puzzle p;
    p.shuffle();
    // Home 2,1 stands right of the gap.
    ST_PuzzleTile& beside = p.tile({2, 1});
    const Vector3 middle = p.gap().TargetPosition;
    const Vector3 from = beside.TargetPosition;
    beside.onMouseDown();
    EXPECT_EQ(beside.GridLocation, Vector2(1, 1));
    EXPECT_EQ(p.gap().GridLocation, Vector2(2, 1));
    EXPECT_EQ(beside.TargetPosition, middle);
    EXPECT_EQ(p.gap().TargetPosition, from);
    p.advance(2);
    EXPECT_TRUE(near(beside.transform().localPosition(), middle));
    EXPECT_FALSE(p.gap().gameObject().getComponent<engine::Renderer>()->enabled());
    EXPECT_FALSE(beside.CorrectLocation);
    EXPECT_FALSE(p.gap().CorrectLocation);
}

TEST(Puzzle, ATouchOnATileSlidesItButTheGapTakesNoTouch) {
    Puzzle p;
    p.shuffle();
    // Cells are 182 pixels apart on the 1280 x 720 screen, the middle one at its centre.
    const engine::Vector2 rightOfMiddle{822, 360};
    p.touch(rightOfMiddle);
    EXPECT_EQ(p.tile({2, 1}).GridLocation, Vector2(1, 1));
    EXPECT_EQ(p.gap().GridLocation, Vector2(2, 1));
    p.advance(1.5);
    const std::vector<Vector2> before = p.cells();
    p.touch(rightOfMiddle);  // the gap's cell now: the touch meets nothing
    p.advance(1.5);
    EXPECT_EQ(p.cells(), before);
    p.touch({458, 542});  // top left, away from the gap
    EXPECT_EQ(p.cells(), before);
}

TEST(Puzzle, IsWonOnceOnlyAfterEveryTileHasArrivedHome) {
    Puzzle p;
    p.shuffle();
    for (const Vector2& home : kSolution) {
        p.tile(home).onMouseDown();
        p.advance(1.5);
    }
    EXPECT_EQ(p.logged("Puzzle Complete!"), 1);
    EXPECT_TRUE(p.won());
    // Moving a tile out of place again and back wins nothing more.
    p.tile(kSolution.back()).onMouseDown();
    p.advance(1.5);
    p.tile(kSolution.back()).onMouseDown();
    p.advance(3);
    EXPECT_EQ(p.logged("Puzzle Complete!"), 1) << "the test has ended";
}

TEST(Puzzle, WaitsForTheLastTileToComeToRest) {
    Puzzle p;
    p.shuffle();
    for (size_t n = 0; n + 1 < kSolution.size(); ++n) {
        p.tile(kSolution[n]).onMouseDown();
        p.advance(1.5);
    }
    p.tile(kSolution.back()).onMouseDown();
    EXPECT_EQ(p.tile(kSolution.back()).GridLocation, kSolution.back()) << "home in the grid";
    p.advance(0.5);
    EXPECT_EQ(p.logged("Puzzle Complete!"), 0) << "still gliding";
    EXPECT_FALSE(p.won());
    p.advance(1.5);
    EXPECT_EQ(p.logged("Puzzle Complete!"), 1);
    EXPECT_TRUE(p.won());
}

TEST(Puzzle, NeighbourLookUps) {
    Puzzle p;
    p.shuffle();
    EXPECT_EQ(p.display->ConvertIndexToGrid(4), Vector2(1, 1));
    EXPECT_EQ(p.display->ConvertIndexToGrid(7), Vector2(1, 2));
    // Home 0,1 stands left of the gap: its right neighbour is the gap, its left is off the grid.
    ST_PuzzleTile& left = p.tile({0, 1});
    EXPECT_EQ(&p.display->CheckMoveRight(0, 1, left), &p.gap());
    EXPECT_EQ(&p.display->CheckMoveLeft(0, 1, left), &left);
    EXPECT_EQ(&p.display->CheckMoveUp(0, 1, left), &left) << "a shown tile is no gap";
    EXPECT_EQ(&p.display->GetTileAtThisGridLocation(1, 1, left), &p.gap());
    EXPECT_EQ(&p.display->GetTileAtThisGridLocation(0, 0, left), &left);
}

TEST(Puzzle, AGridThatCannotBeBuiltIsNeverWon) {
    struct Case {
        const char* label;
        int width, height;
        bool tile;
        const char* line;
    };
    const std::vector<Case> cases = {
        {"no columns", 0, 3, true,
         "ST_PuzzleDisplay: a grid of 0 x 3 cannot be built (1 to 32 each way)"},
        {"too many rows", 3, 33, true,
         "ST_PuzzleDisplay: a grid of 3 x 33 cannot be built (1 to 32 each way)"},
        {"no tile template", 3, 3, false, "ST_PuzzleDisplay: Tile is not set"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        Puzzle p;
        p.display->Width = c.width;
        p.display->Height = c.height;
        if (!c.tile) p.display->Tile = nullptr;
        p.shuffle();
        EXPECT_THAT(p.log(), ::testing::Contains(c.line));
        EXPECT_TRUE(p.display->TileDisplayArray.empty());
        EXPECT_FALSE(p.won());
        EXPECT_EQ(p.logged("Puzzle Complete!"), 0);
    }
}

}  // namespace
