#pragma once

namespace duzeva::pack {

struct Job;

/// Runs every step. Throws `ContentError` at the first fault in the sources.
void buildContent(Job& job);

} // namespace duzeva::pack
