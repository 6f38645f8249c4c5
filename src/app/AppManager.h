// The first behaviour of the program. It carries the start-up, calls the managers each frame in a fixed order, and
// saves when the game is paused, loses the focus or ends. One instance lasts for the whole run.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/scene/Behaviour.h"
#include "framework/app/channelEnum.h"

class GameUpdateHandler;
class UIStartLoading;

class AppManager : public Engine::Behaviour {
public:
    static inline Engine::Ref<AppManager> Instance;
    static inline channelEnum channelID = channelEnum::none;
    // Reads a member's name or number. Anything else, an empty name included, is logged and gives `qpvz`.
    static void SetChannel(std::string_view name);
    static inline int clientVersion = 0;

    // Review mode: while a store reviews a version, the server can keep it from updating.
    static inline bool isPingShen = false;
    static inline int pingShenVersion = 0;
    // Reads "<version>_<true or false>". A malformed text is logged and changes nothing.
    static void SetPingShenInfo(std::string_view info);
    static bool IsVersionInPingShen() { return isPingShen && clientVersion >= pingShenVersion; }

    // Invitations. `format` takes the landing page, the prefix and the code.
    static std::string appWebsite();
    static std::string GetCodePrefix() { return "DEMO"; }
    static std::string GetInvitationCode(std::string_view format, std::string_view code);
    std::string ClipboardText;
    void VXGetTextFromClipboard();
    void ParseInvitationCode_Android();

    bool IsEnterGame = false;                  // Set by the scene. Without it, nothing is saved or uploaded on leaving.
    Engine::Ref<UIStartLoading> startLoading;  // Until the main state closes it.
    // The bridge of the start-up update, from start-up stage 4 on.
    std::shared_ptr<GameUpdateHandler> updateHandler;

    // The start-up stages run once, from 0 to 11. The game stages follow, from 0 to 6, and again after each reload.
    int loadOnceCounter = 0;
    int LoadCounter = -1;
    bool AreGameStagesDone() const { return LoadCounter >= GameStageCount; }
    // Runs at most one stage of each counter. A stage that throws runs again in the next frame.
    void DoUpdate();
    // Closes the screens, reads the save again and re-enters the main state.
    void ResetLoading();
    // Once: this object becomes the listener, the start-up bank loads and the volumes follow the player's switches.
    void InitializeWwise();
    bool isWwiseInit = false;

    // Asks for an upload of the save file: unless forced, at most once in 10 s.
    void UploadRecord(bool forceSave);

    void DoUpdate_OnGetHuaweiPlayerExtraInfoClick() {}

    void Describe(Engine::Fields& fields) override { fields("IsEnterGame", IsEnterGame); }
    void OnCreate() override;
    void OnFirstFrame() override;
    void OnFixedStep() override;
    void OnFrame() override;
    void OnAppPause(bool paused) override;
    void OnAppFocus(bool focused) override;
    void OnAppQuit() override;
    void OnDestroy() override;

private:
    static constexpr int StartUpStageCount = 11;
    static constexpr int GameStageCount = 6;

    // False while the stage is waiting.
    bool RunStartUpStage(int stage);
    void RunGameStage(int stage);
    void OpenLoadingScreen(float progress, std::string tip);
    void ShowProgress(float progress);
    void ShowTip(std::string tip);
    void StartUpdate();
    void LoadLocalSave();
    void EnterMainState();

    Engine::Routine AskWhichRecordToKeep();
    void SaveAndUpload(bool isPause);
    void HandleBackKey();

    bool isResetLoading = false;
    double lastSaveRecordTime = 0;
};
