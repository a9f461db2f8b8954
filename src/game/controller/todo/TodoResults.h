#pragma once

namespace duzeva::game {

class ResultRoutes;

/// The progress of to-do tasks, then the tasks that replace collected ones.
void registerTodoResults(ResultRoutes& routes);

} // namespace duzeva::game
