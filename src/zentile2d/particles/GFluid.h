#pragma once

#include "zentile2d/particles/GSPHNeighbor.h"

#include <span>
#include <vector>

namespace duzeva::zentile {

class GParticleEmitter;
class GParticleGroup;

/// One cell of a fluid's grid: the particles that have been placed in it in the current step.
struct GSPHGrid {
    std::vector<Ref<GParticle>> particles;
};

/// The fluid pass of a particle system: pressure and viscosity between neighbouring particles, which a uniform grid
/// finds. It changes velocities, and leaves it to the emitters' modules to move the particles.
class GFluid {
public:
    GFluid();

    /// The cell size must be positive. Particles outside the area count to its border cells.
    void setupGrid(double width, double height, int cellSize, int precacheNeighbors);
    double width() const { return z2d_width; }
    double height() const { return z2d_height; }
    int cellSize() const { return z2d_gridCellSize; }

    /// One step for the emitters that have `enableSph`. Nothing happens without a grid.
    void update(std::span<const Ref<GParticleEmitter>> emitters);

private:
    void z2d_updateGrids(std::span<const Ref<GParticleEmitter>> emitters);
    void enter(GParticle* particle);
    void z2d_findNeighbors(GParticle* particle);
    GSPHGrid* cellAt(int column, int row);

    double z2d_width = 0;
    double z2d_height = 0;
    int z2d_gridCellSize = 0;
    double z2d_invertedGridCellSize = 0;
    int z2d_gridWidthCount = 0;
    int z2d_gridHeightCount = 0;
    std::vector<GSPHGrid> z2d_grids;
    std::vector<GSPHNeighbor> z2d_neighbors;
    /// The particles of the current step.
    std::vector<Ref<GParticle>> _particles;
    Ref<GParticleGroup> z2d_defaultGroup;
    /// The groups of the current step.
    std::vector<Ref<GParticleGroup>> z2d_groups;
};

} // namespace duzeva::zentile
