/*
 * Rereads an object's script files line by line to check the names they use. State and sound names
 * that belong to the object are checked at once through Findings, while screens and objects named
 * in "mtp" messages are collected as ScriptReference records to be checked once the whole game is
 * known. ScanObject starts one scan per script file; ScanFile reads it and expands sub-scripts;
 * ScanLine looks at a command and its first argument; and ScanMessage walks an underscore-split
 * message. EnterScreen must be called before each screen's objects are scanned, because the screen
 * name is used to spot messages a screen sends to itself.
 */
#include "app/check/ScriptReferences.h"

#include "app/check/ObjectChecks.h"

#include "core/StringFunctions.h"
#include "core/Text.h"
#include "objects/GameObject.h"
#include "objects/GlobalRegistries.h"
#include "objects/PathMacros.h"
#include "scripting/ScriptState.h"
#include "shell/GameFiles.h"

#include <fmt/format.h>

namespace tovrik::check {
namespace {

// The script variables whose value is known before the game runs, replaced as the interpreter
// replaces them; what is left in angle brackets depends on play.
std::string SubstituteKnown(std::string word, const GameObject& object) {
    // Only one of the three name variables is replaced per word, the first found in this order;
    // <objecttype> is replaced in addition. For object "hall", "<objectname>_door" becomes
    // "hall_door".
    if (ContainsNoCase(word, "<rootobjectname>")) {
        word = SF_replace(word, "<rootobjectname>", GetRootObjectName(object.ObjectName));
    } else if (ContainsNoCase(word, "<objectname>")) {
        word = SF_replace(word, "<objectname>", object.ObjectName);
    } else if (ContainsNoCase(word, "<parentobjectname>")) {
        const std::shared_ptr<ObjectParent> parent = object.GetParent();
        // With no parent, or when the parent is the game logic layer, the variable stays in the
        // word, and ScanLine then skips it as depending on play.
        if (parent && !parent->IsGameLogicLayer()) word = SF_replace(word, "<parentobjectname>", parent->ParentName());
    }
    if (ContainsNoCase(word, "<objecttype>")) word = SF_replace(word, "<objecttype>", object.ObjectType);
    return word;
}

// Script commands and message verbs that enter a state of their object.
bool CommandNamesAState(std::string_view command) {
    return EqualsNoCase(command, "runstate") || EqualsNoCase(command, "change");
}
bool VerbNamesAState(std::string_view verb) {
    return EqualsNoCase(verb, "runstate") || EqualsNoCase(verb, "changestate") || EqualsNoCase(verb, "processstate");
}

}  // namespace

void ScriptReferences::ScanObject(const GameObject& object, Findings& findings) {
    for (const auto& entry : object.m_colScriptStates) {
        const ScriptState& script = *entry.value;
        // Scripts with no file of their own have nothing to reread.
        if (script.SourcePath().empty()) continue;
        // Globality is decided by pointer identity with the registry entry; it decides how
        // sub-script paths are resolved.
        const bool global = FindGlobalScriptState(script.Name()) == entry.value;
        ScanFile(script.SourcePath(), object, global, true, findings);
    }
}

void ScriptReferences::ScanFile(const std::string& path, const GameObject& object, bool global, bool subscripts,
                                Findings& findings) {
    // A missing file was reported when the game loaded it.
    if (!FileExists(path) || !m_colScanned.emplace(ToLower(path), &object).second) return;
    // Distinct files across all objects, for FileCount.
    m_colFiles.insert(ToLower(path));
    const std::unique_ptr<TextStream> file = OpenTextFile(path, IOMode::ForReading, false);
    if (!file) return;
    std::string line;
    while (file->TryReadLine(line)) {
        const int number = file->Line();
        // Any line containing "subscript", in any case and anywhere, is treated as an include and
        // not checked as a command.
        if (!ContainsNoCase(line, "subscript")) {
            ScanLine(line, Place{object, path, number}, findings);
            continue;
        }
        // Sub-scripts are expanded one level deep, as the game reads them.
        const std::vector<std::string> words = SplitNonEmpty(line, " ");
        // Included files are scanned with subscripts false, so their own sub-script lines are
        // skipped. That limits expansion to one level.
        if (!subscripts || words.size() < 2) continue;
        // Global scripts resolve the included path through the registry; other scripts resolve it
        // against the object's own directory.
        const std::string included = global ? ExpandRegistryPath(words[1]) : object.LoadCurrentDirectory(words[1]);
        ScanFile(included, object, global, false, findings);
    }
}

void ScriptReferences::ScanLine(const std::string& line, const Place& place, Findings& findings) {
    const std::vector<std::string> words = SplitNonEmpty(line, " ");
    // Only the command and its first argument are examined; later words are ignored.
    if (words.size() < 2) return;
    const std::string& command = words[0];
    const std::string argument = SubstituteKnown(words[1], place.object);
    // A '<' left after substitution marks a value known only during play, so nothing can be
    // checked.
    if (argument.find('<') != std::string::npos) return;
    const GameObject& object = place.object;
    // For example, "runstate open" on an object without a state "open" is reported at this file
    // and line.
    if (CommandNamesAState(command) && !object.QueryObjState(argument)) {
        findings.ProblemAt(place.file, place.line,
                           fmt::format("'{}' names the state '{}', which {}", line, argument,
                                       WhoLacks(object)));
    } else if (EqualsNoCase(command, "runsound") && !EqualsNoCase(argument, "nothing") &&
               !EqualsNoCase(argument, "unchanged") && !object.QuerySoundState(argument)) {
        findings.ProblemAt(place.file, place.line,
                           fmt::format("'{}' names the sound state '{}', which {}", line, argument,
                                       WhoLacks(object)));
    } else if (EqualsNoCase(command, "mtp")) {
        ScanMessage(argument, place, findings);
    }
}

void ScriptReferences::ScanMessage(const std::string& message, const Place& place, Findings& findings) {
    std::vector<std::string> words = SplitNonEmpty(message, "_");
    size_t first = 0;
    // "toscreen_NAME_..." hands the rest to that screen.
    while (first + 1 < words.size() && EqualsNoCase(words[first], "toscreen")) {
        const std::string& screen = words[first + 1];
        const bool listed =
            !EqualsNoCase(screen, "tools") && !EqualsNoCase(screen, "cursors") && !EqualsNoCase(screen, "currentscreen");
        // tools, cursors and currentscreen are not counted as screens to look up.
        if (listed) Refer(ScriptReference::Kind::Screen, screen, message, place);
        // A listed screen being shown, named by its own name, is fetched as it was when last left.
        if (listed && first == 0 && !m_strScreen.empty() && EqualsNoCase(screen, m_strScreen)) {
            findings.WarningAt(place.file, place.line,
                               fmt::format("'{}' is sent from the screen '{}' itself, which it reaches as it was when "
                                           "last left: what changed on it since is lost ('toscreen_currentscreen_' "
                                           "reaches it as it is)",
                                           message, m_strScreen));
        }
        first += 2;
    }
    // A message needs at least a verb and a target after the toscreen prefixes; shorter ones are
    // ignored.
    if (first + 1 >= words.size()) return;
    const std::string& verb = words[first];
    const std::string& target = words[first + 1];
    using Kind = ScriptReference::Kind;
    if (EqualsNoCase(verb, "cs")) {
        Refer(Kind::Screen, target, message, place);
    } else if (EqualsNoCase(verb, "subgame")) {
        // "won" and "lost" end a subgame and name no screen.
        if (!EqualsNoCase(target, "won") && !EqualsNoCase(target, "lost")) Refer(Kind::Screen, target, message, place);
    } else if (EqualsNoCase(verb, "addglobalobj")) {
        Refer(Kind::GlobalObject, target, message, place);
    } else if (EqualsNoCase(verb, "toobj")) {
        // A state is recorded only when a state verb and a state word follow the target; otherwise
        // only the object's existence is checked later.
        if (first + 3 < words.size() && VerbNamesAState(words[first + 2])) {
            Refer(Kind::ObjectState, target, message, place, words[first + 3]);
        } else {
            Refer(Kind::Object, target, message, place);
        }
    }
}

void ScriptReferences::Refer(ScriptReference::Kind kind, std::string name, const std::string& message,
                             const Place& place, std::string state) {
    // Place only refers to the scan's path and object, so the file name and message are copied in
    // to outlive the scan.
    m_colReferences.push_back(
        ScriptReference{kind, std::move(name), std::move(state), message, place.file, place.line});
}

}  // namespace tovrik::check
