#pragma once

#include "core/context/ICommand.h"

namespace duzeva::core {
class IApplicationContext;
} // namespace duzeva::core

namespace duzeva::game {

class FriendModel;
class IGUIService;
class IPlayerModel;
class IStationModel;
class ITrackingService;
class OpenContractsEvent;

/// Opens the achievements.
class OpenAchievementsCommand final : public core::ICommand {
public:
    static void describe(ClassBuilder<OpenAchievementsCommand>& c);
    void execute() override;

private:
    Ref<IGUIService> _guiService;
};

/// Opens the gift box.
class OpenGiftsCommand final : public core::ICommand {
public:
    static void describe(ClassBuilder<OpenGiftsCommand>& c);
    void execute() override;

private:
    Ref<IGUIService> _guiService;
};

/// Opens the summary of the station's income.
class OpenStationSummaryCommand final : public core::ICommand {
public:
    static void describe(ClassBuilder<OpenStationSummaryCommand>& c);
    void execute() override;

private:
    Ref<IGUIService> _guiService;
};

/// Opens the to-do list.
class OpenTodoCommand final : public core::ICommand {
public:
    static void describe(ClassBuilder<OpenTodoCommand>& c);
    void execute() override;

private:
    Ref<IGUIService> _guiService;
};

/// Opens the leaderboards.
class OpenLeaderBoardCommand final : public core::ICommand {
public:
    static void describe(ClassBuilder<OpenLeaderBoardCommand>& c);
    void execute() override;

private:
    Ref<IGUIService> _guiService;
};

/// Opens the contracts on the contractor that the request names, else on the one whose station is shown.
class OpenContractsCommand final : public core::ICommand {
public:
    static void describe(ClassBuilder<OpenContractsCommand>& c);
    void execute() override;

private:
    Ref<OpenContractsEvent> _event;
    Ref<IGUIService> _guiService;
    Ref<IStationModel> _stationModel;
};

/// Opens the materials of whoever owns the station that is shown: the player, or a contractor.
class OpenMaterialsCommand final : public core::ICommand {
public:
    static void describe(ClassBuilder<OpenMaterialsCommand>& c);
    void execute() override;

private:
    Ref<IGUIService> _guiService;
    Ref<IStationModel> _stationModel;
};

/// Opens the museum of the friend whose station is shown, else the player's own.
class OpenMuseumCommand final : public core::ICommand {
public:
    static void describe(ClassBuilder<OpenMuseumCommand>& c);
    void execute() override;

private:
    Ref<IGUIService> _guiService;
    Ref<IStationModel> _stationModel;
    Ref<FriendModel> _friendModel;
    Ref<ITrackingService> _trackingService;
};

/// Opens the news page that the server names, if the player has news.
class OpenNewsSystemCommand final : public core::ICommand {
public:
    static void describe(ClassBuilder<OpenNewsSystemCommand>& c);
    void execute() override;

private:
    Ref<IGUIService> _guiService;
    Ref<IPlayerModel> _playerModel;
};

/// Maps the commands that open the screens of the main interface.
void registerScreens(core::IApplicationContext& context);

} // namespace duzeva::game
