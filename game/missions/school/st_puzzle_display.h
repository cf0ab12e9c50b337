#pragma once
// The sliding puzzle: cuts `PuzzleImage` into a `Width` x `Height` grid of copies of `Tile`, hides
// the tile of cell (0, 0) as the gap, shuffles by a fixed sequence of moves (the same grid always
// starts alike), and wins the level through the scene's collisionDetector once every tile, the
// gap included, has come to rest in its home cell. Cells are (column, row) from (0, 0); the grid
// lies in the display's local x-z plane, rows along z.
#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/media/material.h"
#include "engine/media/texture.h"
#include "game/level/level_support.h"

namespace firebell {

class ST_PuzzleTile;
class collisionDetector;

class ST_PuzzleDisplay : public engine::Behaviour {
    FIREBELL_TYPE(ST_PuzzleDisplay)
  public:
    /// The largest number of rows or columns built.
    static constexpr int kMaxCells = 32;

    /// The picture cut into tiles.
    std::shared_ptr<engine::Texture> PuzzleImage;
    /// Rows of the grid (3; 1 to kMaxCells).
    int Height = 3;
    /// Columns of the grid (3; 1 to kMaxCells).
    int Width = 3;
    /// Local scale the display is given every frame.
    engine::Vector3 PuzzleScale{1, 1, 1};
    /// Local position the display is given every frame; the level controller moves it back while
    /// the pause or completion panel covers the puzzle.
    engine::Vector3 PuzzlePosition{0, 0, 0};
    /// Extra gap between tiles, in tile-template units (0.5).
    float SeperationBetweenTiles = 0.5f;
    /// The tile template: a flat 10 x 10 square with ST_PuzzleTile, a renderer and a collider.
    engine::Ref<engine::GameObject> Tile;
    /// Shader of the per-tile materials.
    std::shared_ptr<engine::Shader> PuzzleShader;

    /// The tiles by home cell: element [i, j] (column i, row j) at index i * Height + j.
    std::vector<engine::Ref<engine::GameObject>> TileDisplayArray;
    /// Home positions in the order the tiles were made.
    std::vector<engine::Vector3> DisplayPositions;
    /// The tile scale, (1 / Width, 1, 1 / Height).
    engine::Vector3 Scale{1, 1, 1};
    /// The home position of the tile being made.
    engine::Vector3 Position{0, 0, 0};
    /// Every tile has come to rest in its home cell.
    bool Complete = false;
    /// The scene's completion component, found on the first frame.
    engine::Ref<collisionDetector> winScript;

    void start() override;
    void update() override;

    /// Slides `thisTile` into the gap when the gap is beside it; returns where the tile must go.
    engine::Vector3 GetTargetLocation(ST_PuzzleTile& thisTile);
    /// The hidden tile when it sits in a cell beside (Xpos, Ypos) (left, right, down, up first),
    /// else `thisTile`.
    ST_PuzzleTile& CheckIfWeCanMove(int Xpos, int Ypos, ST_PuzzleTile& thisTile);
    /// The hidden tile when its current cell is (x, y), else `thisTile`.
    ST_PuzzleTile& GetTileAtThisGridLocation(int x, int y, ST_PuzzleTile& thisTile);
    /// The same test for one neighbour; `thisTile` when that cell is outside the grid.
    ST_PuzzleTile& CheckMoveLeft(int Xpos, int Ypos, ST_PuzzleTile& thisTile);
    ST_PuzzleTile& CheckMoveRight(int Xpos, int Ypos, ST_PuzzleTile& thisTile);
    ST_PuzzleTile& CheckMoveDown(int Xpos, int Ypos, ST_PuzzleTile& thisTile);
    ST_PuzzleTile& CheckMoveUp(int Xpos, int Ypos, ST_PuzzleTile& thisTile);
    /// The cell (column, row) of a cell index counted row by row; meant for indices below
    /// Width x Height, and (0, 0) for a grid without columns.
    engine::Vector2 ConvertIndexToGrid(int index) const;

    /// The tile whose home cell is (i, j), or null.
    ST_PuzzleTile* tileAt(int i, int j) const;

  private:
    bool buildTiles();
    void makeTile(int i, int j);
    engine::Routine shuffle();
    engine::Routine checkComplete();
    bool inGrid(int x, int y) const { return x >= 0 && x < Width && y >= 0 && y < Height; }

    FaultLog faults_;
};

}  // namespace firebell
