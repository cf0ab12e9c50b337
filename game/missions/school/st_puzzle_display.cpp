/*
 * Builds the tile grid on start, then runs the puzzle through two routines: one marks the gap and
 * shuffles, and the next watches for completion. Player clicks and shuffle steps take the same
 * path, in which a tile asks GetTargetLocation() for its target and the display exchanges its cell
 * with the gap's. Two numberings matter: a tile's home cell fixes its place in TileDisplayArray,
 * while its GridLocation says where it is now. Moves change only the second, so the array is never
 * reordered.
 */
#include "game/missions/school/st_puzzle_display.h"

#include <string>

#include "engine/core/object.h"
#include "engine/core/runtime.h"
#include "engine/media/renderer.h"
#include "engine/reflect/describe.h"
#include "game/level/collision_detector.h"
#include "game/missions/school/st_puzzle_tile.h"

namespace firebell {

namespace {
// Tile-template units: the template is a 10 x 10 square.
constexpr float kTileSize = 10;
// The copies stand upright, facing the puzzle camera.
const engine::Vector3 kTileTurn{90, -180, 0};
// Counted from the start of the shuffle routine: the gap is marked after 1 s and the first move
// comes after 2 s.
constexpr double kBeforeGap = 1;
constexpr double kBeforeShuffle = 1;
constexpr int kShufflePasses = 5;
// A 3 x 3 grid takes 5 x 9 = 45 steps, so at least 0.9 s in all.
constexpr double kShuffleStep = 0.02;
}  // namespace

void ST_PuzzleDisplay::start() {
    winScript = runtime().findObjectOfType<collisionDetector>();
    // A refused grid starts neither the shuffle nor the completion check that follows it.
    if (!buildTiles()) return;
    startRoutine(shuffle());
}

void ST_PuzzleDisplay::update() {
    // Written on every update, so a new PuzzlePosition takes effect by itself and a direct change
    // to the transform is overwritten.
    transform().setLocalPosition(PuzzlePosition);
    transform().setLocalScale(PuzzleScale);
}

bool ST_PuzzleDisplay::buildTiles() {
    // The limits are checked before the product is formed below, which keeps it between 1 and 1024
    // cells.
    if (Width < 1 || Height < 1 || Width > kMaxCells || Height > kMaxCells) {
        log("ST_PuzzleDisplay: a grid of " + std::to_string(Width) + " x " +
            std::to_string(Height) + " cannot be built (1 to " + std::to_string(kMaxCells) +
            " each way)");
        return false;
    }
    if (!Tile) {
        log("ST_PuzzleDisplay: Tile is not set");
        return false;
    }
    // makeTile() uses this component on each copy without a null check, so it is required here.
    if (!Tile->getComponent<ST_PuzzleTile>()) {
        log("ST_PuzzleDisplay: Tile has no ST_PuzzleTile");
        return false;
    }
    // The array gets its full size first, because tiles are made row by row but stored column by
    // column and so do not arrive in index order.
    TileDisplayArray.assign(static_cast<size_t>(Width * Height), nullptr);
    DisplayPositions.clear();
    Scale = {1.0f / static_cast<float>(Width), 1, 1.0f / static_cast<float>(Height)};
    // The highest row is made first. In a 3 x 3 grid DisplayPositions[0] therefore belongs to cell
    // (0, 2), whose tile is at index 2 of TileDisplayArray.
    for (int j = Height - 1; j >= 0; --j)
        for (int i = 0; i < Width; ++i)
            makeTile(i, j);
    return true;
}

void ST_PuzzleDisplay::makeTile(int i, int j) {
    // The grid is centred on the display: the middle column of three sits at x 0.
    const float pitch = SeperationBetweenTiles + kTileSize;
    const float fi = static_cast<float>(i), fj = static_cast<float>(j);
    const float halfWidth = static_cast<float>(Width) / 2,
                halfHeight = static_cast<float>(Height) / 2;
    // With three columns and a separation of 0.5 the pitch is 10.5, so the columns sit at x -3.5,
    // 0 and 3.5. A tile is 10 / 3 = 3.33 wide, which leaves about 0.17 between neighbours.
    Position = {((fi + 0.5f) * Scale.x - halfWidth * Scale.x) * pitch, 0,
                ((fj + 0.5f) * Scale.z - halfHeight * Scale.z) * pitch};
    DisplayPositions.push_back(Position);

    engine::GameObject& copy = runtime().instantiate(*Tile, engine::Vector3{0, 0, 0},
                                                     engine::eulerToQuaternion(kTileTurn));
    // Named by home cell, so a script or a test can tap a given piece of the picture.
    copy.setName(Tile->name() + " " + std::to_string(i) + "," + std::to_string(j));
    copy.transform().setLocalScale(Scale);
    copy.transform().setParent(&transform(), true);
    // Columns are stored one after another: with a height of 3, cell (2, 1) goes to 2 * 3 + 1 = 7.
    // tileAt() must use the same formula.
    TileDisplayArray[static_cast<size_t>(i * Height + j)] = copy;

    auto* tile = copy.getComponent<ST_PuzzleTile>();
    // Both start as the home cell. Later moves change GridLocation alone, and the tile compares
    // the two to tell whether it is home.
    tile->ArrayLocation = tile->GridLocation = {fi, fj};
    tile->LaunchPositionCoroutine(Position);

    auto* renderer = copy.getComponent<engine::Renderer>();
    if (!renderer) {
        faults_.report(*this, "ST_PuzzleDisplay: Tile has no renderer");
        // The tile is already stored and gliding, so it still takes part in the puzzle, only
        // without its piece of the picture.
        return;
    }
    // Each tile needs a material of its own, since the texture offset differs from piece to piece.
    auto piece = PuzzleShader ? std::make_shared<engine::Material>(*PuzzleShader)
                              : std::make_shared<engine::Material>();
    piece->setMainTexture(PuzzleImage);
    // In a 3 x 3 grid the piece for cell (1, 2) starts at one third across and two thirds up the
    // texture's coordinates.
    piece->setMainTextureOffset({fi / static_cast<float>(Width), fj / static_cast<float>(Height)});
    piece->setTextureScale(engine::Material::kMainTexture,
                           {1.0f / static_cast<float>(Width), 1.0f / static_cast<float>(Height)});
    renderer->setMaterial(std::move(piece));
}

ST_PuzzleTile* ST_PuzzleDisplay::tileAt(int i, int j) const {
    if (!inGrid(i, j)) return nullptr;
    // The size test covers calls made before buildTiles() has filled the array or after it refused
    // the grid.
    const size_t index = static_cast<size_t>(i * Height + j);
    if (index >= TileDisplayArray.size() || !TileDisplayArray[index]) return nullptr;
    return TileDisplayArray[index]->getComponent<ST_PuzzleTile>();
}

engine::Routine ST_PuzzleDisplay::shuffle() {
    co_await engine::seconds(kBeforeGap);
    // This only marks the tile. It hides itself at the end of a later glide, which the first
    // shuffle step starts because that step visits cell (0, 0).
    if (ST_PuzzleTile* gap = tileAt(0, 0)) gap->Active = false;
    co_await engine::seconds(kBeforeShuffle);
    for (int pass = 0; pass < kShufflePasses; ++pass) {
        log("a");
        for (int j = 0; j < Height; ++j) {
            for (int i = 0; i < Width; ++i) {
                // The tile is picked by home cell, wherever it is now, and moves only if the gap
                // is beside it. In the first pass of a 3 x 3 grid, tile (1, 0) moves to (0, 0),
                // then tile (2, 0) moves to (1, 0), and the gap is left at (2, 0).
                if (ST_PuzzleTile* tile = tileAt(i, j)) tile->ExecuteAdditionalMove();
                co_await engine::seconds(kShuffleStep);
            }
        }
    }
    startRoutine(checkComplete());
    co_await engine::nextFrame();
}

engine::Routine ST_PuzzleDisplay::checkComplete() {
    while (!Complete) {
        // Each round assumes success and lets one tile that is missing or not home overturn it.
        Complete = true;
        for (int j = Height - 1; j >= 0; --j)
            for (int i = 0; i < Width; ++i)
                if (ST_PuzzleTile* tile = tileAt(i, j); !tile || !tile->CorrectLocation)
                    Complete = false;
        co_await engine::nextFrame();
    }
    log("Puzzle Complete!");
    if (winScript)
        winScript->showLevelCompleted();
    else
        faults_.report(*this, "ST_PuzzleDisplay: no collisionDetector in the scene");
    co_await engine::nextFrame();
}

// Has side effects: when the gap is adjacent, both tiles' cells are exchanged and the gap is sent
// off before this returns. The caller must then launch `thisTile` towards the result.
engine::Vector3 ST_PuzzleDisplay::GetTargetLocation(ST_PuzzleTile& thisTile) {
    ST_PuzzleTile& gap = CheckIfWeCanMove(static_cast<int>(thisTile.GridLocation.x),
                                          static_cast<int>(thisTile.GridLocation.y), thisTile);
    // Getting the same tile back means no gap beside it, so it keeps the target it already had.
    if (&gap == &thisTile) return thisTile.TargetPosition;
    // Copied first, because launching the gap below overwrites its TargetPosition. Targets are
    // exchanged rather than current positions, so a tile caught in mid-glide still ends exactly on
    // a cell.
    const engine::Vector3 freed = gap.TargetPosition;
    const engine::Vector2 cell = thisTile.GridLocation;
    thisTile.GridLocation = gap.GridLocation;
    gap.LaunchPositionCoroutine(thisTile.TargetPosition);
    gap.GridLocation = cell;
    return freed;
}

// `thisTile` doubles as the "nothing found" answer, so results are compared by address.
ST_PuzzleTile& ST_PuzzleDisplay::CheckIfWeCanMove(int Xpos, int Ypos, ST_PuzzleTile& thisTile) {
    for (auto check : {&ST_PuzzleDisplay::CheckMoveLeft, &ST_PuzzleDisplay::CheckMoveRight,
                       &ST_PuzzleDisplay::CheckMoveDown, &ST_PuzzleDisplay::CheckMoveUp}) {
        ST_PuzzleTile& found = (this->*check)(Xpos, Ypos, thisTile);
        if (&found != &thisTile) return found;
    }
    return thisTile;
}

// Scans for a tile whose current cell matches and which is not Active. Until the gap is marked
// nothing qualifies, so early clicks move no tile. Exact float comparison works because cells hold
// small whole numbers.
ST_PuzzleTile& ST_PuzzleDisplay::GetTileAtThisGridLocation(int x, int y, ST_PuzzleTile& thisTile) {
    const engine::Vector2 cell{static_cast<float>(x), static_cast<float>(y)};
    for (int j = Height - 1; j >= 0; --j)
        for (int i = 0; i < Width; ++i)
            if (ST_PuzzleTile* tile = tileAt(i, j);
                tile && tile->GridLocation == cell && !tile->Active)
                return *tile;
    return thisTile;
}

ST_PuzzleTile& ST_PuzzleDisplay::CheckMoveLeft(int Xpos, int Ypos, ST_PuzzleTile& thisTile) {
    return Xpos - 1 >= 0 ? GetTileAtThisGridLocation(Xpos - 1, Ypos, thisTile) : thisTile;
}

ST_PuzzleTile& ST_PuzzleDisplay::CheckMoveRight(int Xpos, int Ypos, ST_PuzzleTile& thisTile) {
    return Xpos + 1 < Width ? GetTileAtThisGridLocation(Xpos + 1, Ypos, thisTile) : thisTile;
}

ST_PuzzleTile& ST_PuzzleDisplay::CheckMoveDown(int Xpos, int Ypos, ST_PuzzleTile& thisTile) {
    return Ypos - 1 >= 0 ? GetTileAtThisGridLocation(Xpos, Ypos - 1, thisTile) : thisTile;
}

ST_PuzzleTile& ST_PuzzleDisplay::CheckMoveUp(int Xpos, int Ypos, ST_PuzzleTile& thisTile) {
    return Ypos + 1 < Height ? GetTileAtThisGridLocation(Xpos, Ypos + 1, thisTile) : thisTile;
}

engine::Vector2 ST_PuzzleDisplay::ConvertIndexToGrid(int index) const {
    if (Width < 1) return {0, 0};
    // With three columns, index 5 gives column 2, row 1. This row-by-row numbering is not the one
    // TileDisplayArray uses.
    return {static_cast<float>(index % Width), static_cast<float>(index / Width)};
}

void ST_PuzzleDisplay::describe(engine::Describe<ST_PuzzleDisplay>& d) {
    d.field("PuzzleImage", &ST_PuzzleDisplay::PuzzleImage);
    d.field("Height", &ST_PuzzleDisplay::Height);
    d.field("Width", &ST_PuzzleDisplay::Width);
    d.field("PuzzleScale", &ST_PuzzleDisplay::PuzzleScale);
    d.field("PuzzlePosition", &ST_PuzzleDisplay::PuzzlePosition);
    d.field("SeperationBetweenTiles", &ST_PuzzleDisplay::SeperationBetweenTiles);
    d.field("Tile", &ST_PuzzleDisplay::Tile);
    d.field("PuzzleShader", &ST_PuzzleDisplay::PuzzleShader);
    d.field("TileDisplayArray", &ST_PuzzleDisplay::TileDisplayArray);
    d.field("Complete", &ST_PuzzleDisplay::Complete);
    d.field("winScript", &ST_PuzzleDisplay::winScript);
}
FIREBELL_COMPONENT(ST_PuzzleDisplay)

}  // namespace firebell
