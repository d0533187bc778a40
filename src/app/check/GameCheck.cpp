#include "app/check/GameCheck.h"

#include "app/check/ObjectChecks.h"
#include "app/check/ScriptReferences.h"
#include "core/Diagnostics.h"
#include "core/GameEnded.h"
#include "core/Text.h"
#include "logic/GameLifecycle.h"
#include "objects/GameObject.h"
#include "objects/GlobalRegistries.h"
#include "objects/ObjectParent.h"
#include "objects/SoundState.h"
#include "platform/Platform.h"
#include "screens/ScreenKeeper.h"
#include "shell/GlobalVariables.h"
#include "subgames/SubgameKinds.h"

#include <fmt/format.h>

#include <filesystem>
#include <map>
#include <random>
#include <set>

namespace tovrik::check {
namespace {

// Screens the engine itself goes to, whatever the scripts say.
constexpr const char* kScreensTheEngineOpens[] = {"introscreen", "tools", "cursors",
                                                  "reminderscreen1", "reminderscreen2", "reminderscreen3"};

// Stands where the game logic layer stands: the parent of screens and global objects. Nothing runs
// while checking, so whatever reaches it is dropped.
class CheckParent final : public ObjectParent {
public:
    void HandleMessage(std::string_view, GameObject*) override {}
    bool IsGameLogicLayer() const override { return true; }
    std::string ParentName() const override { return {}; }
};

// Message boxes become findings: the loaders show one for a missing file.
class CapturedMessageBoxes final : public platform::MessageBoxes {
public:
    explicit CapturedMessageBoxes(Findings& findings) : m_findings(findings) {}
    platform::MessageBoxAnswer Show(std::string_view, std::string_view text, platform::MessageBoxButtons buttons) override {
        m_findings.Problem(std::string(text));
        return platform::DefaultAnswer(buttons);
    }

private:
    Findings& m_findings;
};

// Diagnostics and message boxes go to the findings while a check runs, and back after it.
class CapturedReports {
public:
    explicit CapturedReports(Findings& findings) {
        diag::SetSink([&findings](Severity severity, std::string_view message) {
            if (severity == Severity::Progress) return;
            if (findings.bOnlyFileReports && !message.starts_with('\\')) return;
            findings.Problem(std::string(message));
        });
        diag::SetEchoToStandardError(false);
        auto& boxes = platform::CurrentPlatform().messageBoxes;
        m_ptrPreviousBoxes = std::move(boxes);
        boxes = std::make_unique<CapturedMessageBoxes>(findings);
    }
    ~CapturedReports() {
        platform::CurrentPlatform().messageBoxes = std::move(m_ptrPreviousBoxes);
        diag::SetEchoToStandardError(true);
        diag::SetSink({});
    }
    CapturedReports(const CapturedReports&) = delete;
    CapturedReports& operator=(const CapturedReports&) = delete;

private:
    std::unique_ptr<platform::MessageBoxes> m_ptrPreviousBoxes;
};

bool HoldsSubgame(const GameObject& object) {
    if (EqualsNoCase(object.ObjectType, "subgame")) return true;
    for (const auto& child : object.Children) {
        if (HoldsSubgame(*child.value)) return true;
    }
    return false;
}

class GameChecker {
public:
    explicit GameChecker(Findings& findings) : m_findings(findings) {}

    void Run() {
        try {
            LoadRegistries();
        } catch (const GameEnded&) {
            // A global object would end the game; its loader has said why. The screens are still checked.
        }
        CheckGlobals();
        CheckScreens();
        ResolveReferences();
        WarnUnreachedScreens();
        m_findings.counts.nScripts = m_scripts.FileCount();
        m_findings.counts.nPictures = static_cast<int>(m_colPictures.size());
        m_findings.counts.nSounds = m_sounds.Count();
        ReleaseGlobalRegistries();
    }

private:
    void LoadRegistries() {
        GlobalVariables& globals = Globals();
        globals.g_bDirectX = true;
        globals.g_bReleasingObjects = false;
        RegisterSubgameKinds();
        EmptyGlobalRegistries();
        LoadGlobalRegistries(m_ptrParent);
    }

    void CheckGlobals() {
        for (const auto& entry : *Globals().g_colGlobalSoundStates) CheckSoundState(*entry.value, m_sounds, m_findings);
        for (const auto& entry : *Globals().g_colGlobalPictures) m_colPictures.insert(ToLower(entry.value->m_strObjectPicture));
        for (const auto& entry : *Globals().g_colGlobalObjects) CheckTree(*entry.value, nullptr);
    }

    void CheckScreens() {
        ScreenKeeper keeper;
        keeper.InitializeScreenKeeper("\\Info\\screens.txt", m_ptrParent);
        std::vector<std::string> names = keeper.EnumerateScreens();
        for (const char* own : {"tools", "cursors"}) {
            if (keeper.DoesScreenExist(own)) names.emplace_back(own);
        }
        for (const std::string& name : names) {
            std::shared_ptr<GameObject> screen;
            try {
                screen = keeper.GetScreen(name);
            } catch (const GameEnded&) {
                // A loader that would end the game has shown why; the check goes on.
            }
            if (!screen) continue;
            ++m_findings.counts.nScreens;
            m_colScreens.emplace(ToLower(name), screen->m_strHeaderFile);
            // A play area builds its cells from their data files when it is switched on.
            const bool playArea = HoldsSubgame(*screen);
            m_findings.bOnlyFileReports = playArea;
            if (playArea) screen->TurnOn();
            std::set<std::string, LessNoCase> namesOnScreen;
            m_scripts.EnterScreen(name);
            CheckTree(*screen, &namesOnScreen);
            m_scripts.EnterScreen({});
            if (playArea) screen->TurnOff();
            m_findings.bOnlyFileReports = false;
            keeper.ReleaseScreen(*screen);
        }
        keeper.Release();
    }

    // namesOnScreen: the object names met so far on the screen being checked; none for global objects.
    void CheckTree(const GameObject& object, std::set<std::string, LessNoCase>* namesOnScreen) {
        const std::shared_ptr<GameObject> global = FindGlobalObject(object.ObjectName);
        const bool attachedGlobal = namesOnScreen != nullptr && global.get() == &object;
        if (attachedGlobal) return;  // checked with the registry
        ++m_findings.counts.nObjects;
        // Objects made in code (a play area's cells) share names by design.
        const bool fromHeader = !object.m_strHeaderFile.empty();
        if (namesOnScreen != nullptr && fromHeader && !namesOnScreen->insert(object.ObjectName).second) {
            m_findings.ProblemAt(object.m_strHeaderFile, 2,
                                 fmt::format("a second object named '{}' on one screen: messages reach only one of them",
                                             object.ObjectName));
        }
        auto& states = m_colObjectStates[ToLower(object.ObjectName)];
        for (const auto& entry : object.m_colObjStates) states.insert(entry.value->Name);
        if (!object.m_bNoPicture && !object.PictureName.empty()) m_colPictures.insert(ToLower(object.PictureName));
        CheckObjectParts(object, m_sounds, m_findings);
        m_scripts.ScanObject(object, m_findings);
        for (const auto& child : object.Children) CheckTree(*child.value, namesOnScreen);
    }

    void ResolveReferences() {
        using Kind = ScriptReference::Kind;
        for (const ScriptReference& reference : m_scripts.References()) {
            const auto objects = m_colObjectStates.find(ToLower(reference.strName));
            std::string what;
            switch (reference.kind) {
                case Kind::Screen:
                    m_colReachedScreens.insert(ToLower(reference.strName));
                    if (!m_colScreens.contains(ToLower(reference.strName))) {
                        what = fmt::format("no screen '{}' is in the screen list", reference.strName);
                    }
                    break;
                case Kind::GlobalObject:
                    if (!FindGlobalObject(reference.strName)) what = fmt::format("no global object '{}'", reference.strName);
                    break;
                case Kind::Object:
                    if (objects == m_colObjectStates.end()) what = fmt::format("no object is named '{}'", reference.strName);
                    break;
                case Kind::ObjectState:
                    if (objects == m_colObjectStates.end()) {
                        what = fmt::format("no object is named '{}'", reference.strName);
                    } else if (!objects->second.contains(reference.strState)) {
                        what = fmt::format("the object '{}' has no state '{}'", reference.strName, reference.strState);
                    }
                    break;
            }
            if (!what.empty()) {
                m_findings.ProblemAt(reference.strFile, reference.nLine, fmt::format("'{}': {}", reference.strMessage, what));
            }
        }
    }

    void WarnUnreachedScreens() {
        for (const char* name : kScreensTheEngineOpens) m_colReachedScreens.insert(name);
        for (const auto& [name, headerFile] : m_colScreens) {
            if (m_colReachedScreens.contains(name)) continue;
            m_findings.WarningAt(headerFile, 2, fmt::format("nothing leads to the screen '{}'", name));
        }
    }

    Findings& m_findings;
    std::shared_ptr<CheckParent> m_ptrParent = std::make_shared<CheckParent>();
    SoundFiles m_sounds;
    ScriptReferences m_scripts;
    // Every object name met (lower case) and the states of the objects of that name.
    std::map<std::string, std::set<std::string, LessNoCase>> m_colObjectStates;
    // Registered screens (lower case) and their header files.
    std::map<std::string, std::string> m_colScreens;
    std::set<std::string> m_colReachedScreens;
    std::set<std::string> m_colPictures;
};

// A directory that takes what the game writes while a check runs, so that the game directory is
// left as it was; removed with everything in it.
class ScratchUserDirectory {
public:
    ScratchUserDirectory() : m_strPrevious(Globals().g_strUserPath) {
        std::error_code error;
        const std::filesystem::path base = std::filesystem::temp_directory_path(error);
        std::random_device random;
        // A new directory of an unguessed name: one that is there already is never used.
        for (int attempt = 0; attempt < 100 && m_path.empty(); ++attempt) {
            const std::filesystem::path candidate = base / fmt::format("tovrik-check-{:08x}", random());
            if (std::filesystem::create_directory(candidate, error)) m_path = candidate;
        }
        Globals().g_strUserPath = m_path.string();
    }
    ~ScratchUserDirectory() {
        Globals().g_strUserPath = m_strPrevious;
        std::error_code error;
        if (!m_path.empty()) std::filesystem::remove_all(m_path, error);
    }
    ScratchUserDirectory(const ScratchUserDirectory&) = delete;
    ScratchUserDirectory& operator=(const ScratchUserDirectory&) = delete;

    bool Made() const { return !m_path.empty(); }

private:
    std::string m_strPrevious;
    std::filesystem::path m_path;
};

// A finding about the copy of a patient script names the variant it was copied from.
std::string NameTheVariant(std::string text, const std::vector<std::string>& patientScripts, std::string_view variant) {
    for (const std::string& name : patientScripts) {
        const std::string copy = fmt::format("\\Info\\GlobalReferences\\{}.txt", name);
        const size_t at = FindNoCase(text, copy);
        if (at == std::string::npos) continue;
        text.replace(at, copy.size(), fmt::format("\\Info\\GlobalReferences\\{}{}.txt", name, variant));
    }
    return text;
}

}  // namespace

// Start-up copies one variant of each patient script, after the age group, over the script the
// objects read: the game is checked once with each variant, copied aside of the game directory.
Findings CheckGame() {
    Findings findings;
    const std::vector<std::string> patientScripts = PatientScriptNames();
    if (patientScripts.empty()) {
        const CapturedReports captured(findings);
        GameChecker(findings).Run();
        return findings;
    }
    for (const bool easy : {false, true}) {
        Findings variantFindings;
        {
            const ScratchUserDirectory scratch;
            const CapturedReports captured(variantFindings);
            if (!scratch.Made()) variantFindings.Problem("no temporary directory for the patient scripts' variants");
            SelectPatientScriptVariants(easy);
            GameChecker(variantFindings).Run();
        }
        const std::string_view variant = easy ? "safemode" : "normalmode";
        for (const std::string& problem : variantFindings.Problems()) {
            findings.Problem(NameTheVariant(problem, patientScripts, variant));
        }
        for (const std::string& warning : variantFindings.Warnings()) {
            findings.Warning(NameTheVariant(warning, patientScripts, variant));
        }
        if (!easy) findings.counts = variantFindings.counts;
    }
    return findings;
}

int PrintFindings(const Findings& findings, std::FILE* out) {
    for (const std::string& problem : findings.Problems()) fmt::print(out, "{}\n", problem);
    for (const std::string& warning : findings.Warnings()) fmt::print(out, "{}\n", warning);
    const CheckCounts& counts = findings.counts;
    fmt::print(out, "checked {} screens, {} objects, {} scripts, {} pictures, {} sounds: {} problems, {} warnings\n",
               counts.nScreens, counts.nObjects, counts.nScripts, counts.nPictures, counts.nSounds,
               findings.Problems().size(), findings.Warnings().size());
    return findings.Problems().empty() ? 0 : 1;
}

}  // namespace tovrik::check
