/*
 * Runs one fluid step over the particles of the emitters that take part. The step first empties
 * the grid and its lists and enters each particle with its group and cell, then pairs near
 * particles, lets each pair work out its forces, and finally has the groups turn these into
 * velocities. The order matters, because each stage reads what the one before left in the
 * particles. Particles and groups are listed afresh at each step, while the grid's dimensions last
 * until the next `setupGrid`.
 */
#include "zentile2d/particles/GFluid.h"

#include "runtime/Number.h"
#include "zentile2d/debug/GDebug.h"
#include "zentile2d/particles/GParticle.h"
#include "zentile2d/particles/GParticleEmitter.h"
#include "zentile2d/particles/GParticleGroup.h"

#include <algorithm>
#include <cmath>

namespace duzeva::zentile {
namespace {

// Only adjoining cells are searched, so they cover this radius only if a cell is at least 16 wide.
// With cells of 8, two particles 15 apart can lie two cells apart and not be paired.
constexpr double SEARCH_RADIUS = 16;
constexpr std::pair<int, int> SURROUNDING_CELLS[] = {{0, 0},   {-1, 0}, {1, 0},  {0, -1}, {0, 1},
                                                     {-1, -1}, {-1, 1}, {1, -1}, {1, 1}};

// A position that isn't finite goes to cell 0 before any conversion to int. The count must be at
// least 1 for the clamp, which `update` ensures by returning when there are no cells.
int cellIndex(double position, int count) {
    return std::isfinite(position) ? std::clamp(toInt(position), 0, count - 1) : 0;
}

} // namespace

GFluid::GFluid() : z2d_defaultGroup(make<GParticleGroup>()) {}

void GFluid::setupGrid(double width, double height, int cellSize, int precacheNeighbors) {
    if (cellSize <= 0) {
        GDebug::error("Invalid grid cell size.");
    }
    z2d_neighbors.clear();
    z2d_neighbors.reserve(std::max(precacheNeighbors, 0));
    z2d_width = width;
    z2d_height = height;
    z2d_gridCellSize = cellSize;
    z2d_invertedGridCellSize = 1.0 / cellSize;
    // Rounded up, so that a partial cell at the edge counts: a width of 100 with cells of 16 gives
    // 7 columns. An area without width or height gives no cells, and `update` then does nothing.
    z2d_gridWidthCount = std::max(ceilToInt(width / cellSize), 0);
    z2d_gridHeightCount = std::max(ceilToInt(height / cellSize), 0);
    z2d_grids.assign(static_cast<std::size_t>(z2d_gridWidthCount) * z2d_gridHeightCount, {});
}

void GFluid::update(std::span<const Ref<GParticleEmitter>> emitters) {
    if (z2d_grids.empty()) {
        return;
    }
    z2d_updateGrids(emitters);
    for (const auto& particle : _particles) {
        if (!particle->die) {
            z2d_findNeighbors(particle);
        }
    }
    for (const GSPHNeighbor& pair : z2d_neighbors) {
        pair.calculateForce();
    }
    // Particles hold their groups, so no group may hold its members beyond the step.
    for (const auto& group : z2d_groups) {
        group->z2d_applyForces();
        group->particles.clear();
    }
}

void GFluid::z2d_updateGrids(std::span<const Ref<GParticleEmitter>> emitters) {
    for (GSPHGrid& cell : z2d_grids) {
        cell.particles.clear();
    }
    z2d_neighbors.clear();
    z2d_groups.clear();
    _particles.clear();
    for (const auto& emitter : emitters) {
        if (!emitter->enableSph) {
            continue;
        }
        for (const auto& particle : emitter->particles()) {
            enter(particle);
        }
    }
}

void GFluid::enter(GParticle* particle) {
    const Ref<GParticleGroup>& group = particle->group ? particle->group : z2d_defaultGroup;
    // An empty member list marks a group that isn't listed yet in this step. This relies on
    // `update` emptying the lists at its end; a group left with members would not be listed again.
    if (group->particles.empty()) {
        z2d_groups.push_back(group);
    }
    group->z2d_add(particle);
    _particles.emplace_back(particle);
    particle->fluidX = particle->fluidY = 0;
    particle->density = particle->densityNear = 0;
    particle->gridX = cellIndex(particle->x * z2d_invertedGridCellSize, z2d_gridWidthCount);
    particle->gridY = cellIndex(particle->y * z2d_invertedGridCellSize, z2d_gridHeightCount);
}

/// Pairs the particle with those placed before it, and then places it, so that each pair is found once.
void GFluid::z2d_findNeighbors(GParticle* particle) {
    for (const auto& [columnOffset, rowOffset] : SURROUNDING_CELLS) {
        const GSPHGrid* cell = cellAt(particle->gridX + columnOffset, particle->gridY + rowOffset);
        if (!cell) {
            continue;
        }
        for (const auto& other : cell->particles) {
            const double dx = particle->x - other->x;
            const double dy = particle->y - other->y;
            if (dx * dx + dy * dy < SEARCH_RADIUS * SEARCH_RADIUS) {
                z2d_neighbors.emplace_back(particle, other);
            }
        }
    }
    cellAt(particle->gridX, particle->gridY)->particles.emplace_back(particle);
}

// Cells are stored column by column: with 10 rows, column 2 and row 3 are at index 23. Null for
// places beyond the border lets the search skip them.
GSPHGrid* GFluid::cellAt(int column, int row) {
    if (column < 0 || column >= z2d_gridWidthCount || row < 0 || row >= z2d_gridHeightCount) {
        return nullptr;
    }
    return &z2d_grids[static_cast<std::size_t>(column) * z2d_gridHeightCount + row];
}

} // namespace duzeva::zentile
