/*
 * Gives each operation of the online provider a body that throws at once through Fail, so a call
 * made by mistake stops at the call itself and names the operation. No state is read or changed on
 * the way.
 */
#include "game/GamePlay/GameFlowProvider/ServerGameFlowProvider.h"

#include "game/GamePlay/GameFlowProvider/NotImplementedError.h"

namespace QuorvexGames::Ramfold::GamePlay::GameFlow {

namespace {
// Marked noreturn so that functions with a result, such as GetOpponent, may end without a return
// statement. The message is built from both parts: Fail("Shot") yields
// "ServerGameFlowProvider::Shot: not implemented".
[[noreturn]] void Fail(const char* operation) {
    throw NotImplementedError(std::string("ServerGameFlowProvider::") + operation);
}
}  // namespace

void ServerGameFlowProvider::SetGameData(std::shared_ptr<const Data::PreGameData>, std::function<void()>) {
    Fail("SetGameData");
}
std::shared_ptr<Player::IPlayerGameData> ServerGameFlowProvider::GetOpponent() { Fail("GetOpponent"); }
void ServerGameFlowProvider::ApplyGameData() { Fail("ApplyGameData"); }
void ServerGameFlowProvider::ClearGameData() { Fail("ClearGameData"); }
// Thrown at the call, not carried by the task: nobody awaits Search, so a faulted
// task would go unnoticed.
Engine::Tasks::Task<void> ServerGameFlowProvider::Search() { Fail("Search"); }
void ServerGameFlowProvider::StartGame() { Fail("StartGame"); }
void ServerGameFlowProvider::StartPreGameCallout() { Fail("StartPreGameCallout"); }
void ServerGameFlowProvider::PrepareCallout() { Fail("PrepareCallout"); }
void ServerGameFlowProvider::Join(const std::string&) { Fail("Join"); }
void ServerGameFlowProvider::Leave(const std::string&) { Fail("Leave"); }
void ServerGameFlowProvider::Shot(const std::string&, const std::vector<Data::Vector2>&, bool) { Fail("Shot"); }
void ServerGameFlowProvider::MatchEnded(const std::string&) { Fail("MatchEnded"); }
void ServerGameFlowProvider::CancelSearch() { Fail("CancelSearch"); }
void ServerGameFlowProvider::Dispose() { Fail("Dispose"); }

}  // namespace QuorvexGames::Ramfold::GamePlay::GameFlow
