/*
 * Reads registry files of records whose first two lines give a script name and a path, and parses
 * each path's lines into a ScriptState. Global scripts are registered once by name. An object's
 * file adds its own parsed scripts and, for prefixed names, shares the global state already
 * registered instead of parsing again. So LoadGlobalScriptStates must fill the registry before
 * object files load, or their references are reported missing.
 */
#include "scripting/ScriptFiles.h"

#include "core/Diagnostics.h"
#include "core/StringFunctions.h"
#include "core/Text.h"
#include "shell/GameFiles.h"

#include <fmt/format.h>

#include <optional>

namespace tovrik {
namespace {

constexpr std::string_view kGlobalPrefix = "globalscript_";

struct ScriptRecord {
    int nLine = 0;  // the record's first line
    std::string strName;
    std::string strPath;
};

// The next three-line record; none at the end of the file, or (reported) when the file ends inside
// the record. Blank lines where a record may start are an author's spacing and are skipped.
std::optional<ScriptRecord> ReadRecord(TextStream& stream) {
    std::vector<std::string> lines;
    // Lines read before the file ran out mean a cut-short record; no lines at all mean the file
    // ended between records.
    const bool complete = stream.TryReadRecord(3, lines);
    if (!complete && !lines.empty()) {
        diag::ReportAt(stream.SourceName(), stream.RecordLine(),
                       fmt::format("script record \"{}\" is cut short by the end of the file; "
                                   "it and the rest are skipped",
                                   lines[0]));
    }
    if (!complete) return std::nullopt;
    return ScriptRecord{stream.RecordLine(), lines[0], lines[1]};
}

std::shared_ptr<ScriptState> ParseScriptFile(std::string name, std::string_view path, const PathExpander& expand) {
    auto script = std::make_shared<ScriptState>(std::move(name));
    // A path that cannot be opened gives no lines, so a script is still made under the name,
    // parsed from nothing.
    script->Parse(ReadScriptLines(path, expand));
    script->SetSourcePath(std::string(path));
    return script;
}

void ReportDuplicate(const TextStream& stream, const ScriptRecord& record, std::string_view name) {
    diag::ReportAt(stream.SourceName(), record.nLine,
                   fmt::format("script \"{}\" is already there; this record is skipped", name));
}

// "<objectname>" and "<objecttype>" in a record name, when it names one at all.
std::string ObjectScriptName(std::string_view name, std::string_view objectName, std::string_view objectType) {
    // For example, "<objectname>_click" for object "door" becomes "door_click".
    if (!ContainsNoCase(name, "<object")) return std::string(name);
    return SF_replace(SF_replace(name, "<objectname>", objectName), "<objecttype>", objectType);
}

void AddGlobalReference(const TextStream& stream, const ScriptRecord& record, const std::string& name,
                        const ScriptStateCollection& globalScripts, ScriptStateCollection& scripts) {
    // "globalscript_walk" is looked up as "walk" and stored under "walk". A second reference to
    // the same global in one object is reported as a duplicate.
    const std::string globalName = SF_remove(name, kGlobalPrefix);
    const std::shared_ptr<ScriptState>* shared = globalScripts.Find(globalName);
    if (shared == nullptr) {
        diag::ReportAt(stream.SourceName(), record.nLine,
                       fmt::format("global script \"{}\" is not registered; skipped", globalName),
                       Severity::Missing);
        return;
    }
    if (!scripts.Add(globalName, *shared)) ReportDuplicate(stream, record, globalName);
}

}  // namespace

std::vector<std::string> ReadScriptLines(std::string_view path, const PathExpander& expandSubscript) {
    std::vector<std::string> lines;
    const std::unique_ptr<TextStream> stream = OpenTextFile(path, IOMode::ForReading, false);
    if (!stream) return lines;
    std::string line;
    while (stream->TryReadLine(line)) {
        // A line containing "subscript" anywhere is a directive, never script text. The named
        // file's lines take its place.
        if (!ContainsNoCase(line, "subscript")) {
            lines.push_back(std::move(line));
            continue;
        }
        const std::vector<std::string> words = SplitNonEmpty(line, " ");
        if (words.size() < 2) {
            diag::ReportAt(stream->SourceName(), stream->Line(), "a subscript line names no file; skipped");
            continue;
        }
        const std::unique_ptr<TextStream> subscript =
            OpenTextFile(expandSubscript(words[1]), IOMode::ForReading, false);
        if (!subscript) continue;
        // Included lines are appended as they are, so a subscript line inside a subscript is kept
        // as script text.
        for (std::string& included : subscript->ReadRemainingLines()) lines.push_back(std::move(included));
    }
    return lines;
}

void LoadGlobalScriptStates(std::string_view registryPath, const PathExpander& expand,
                            ScriptStateCollection& registry) {
    const std::unique_ptr<TextStream> stream = OpenTextFile(registryPath, IOMode::ForReading, false);
    if (!stream) return;
    while (const std::optional<ScriptRecord> record = ReadRecord(*stream)) {
        // The first record of a name wins. Later ones are reported and skipped before their file
        // is parsed.
        if (registry.Contains(record->strName)) {
            ReportDuplicate(*stream, *record, record->strName);
            continue;
        }
        (void)registry.Add(record->strName, ParseScriptFile(record->strName, expand(record->strPath), expand));
    }
}

void LoadObjectScriptFile(std::string_view path, std::string_view objectName, std::string_view objectType,
                          const PathExpander& expand, const ScriptStateCollection& globalScripts,
                          ScriptStateCollection& scripts) {
    const std::unique_ptr<TextStream> stream = OpenTextFile(path, IOMode::ForReading, false);
    if (!stream) return;
    while (const std::optional<ScriptRecord> record = ReadRecord(*stream)) {
        const std::string name = ObjectScriptName(record->strName, objectName, objectType);
        // Tested after placeholders are replaced. A global reference is never parsed from the
        // record's own path.
        if (ContainsNoCase(name, kGlobalPrefix)) {
            AddGlobalReference(*stream, *record, name, globalScripts, scripts);
            continue;
        }
        if (scripts.Contains(name)) {
            ReportDuplicate(*stream, *record, name);
            continue;
        }
        std::string scriptPath = record->strPath;
        // Only "<objectname>" is replaced in the path; "<objecttype>" stays as written.
        if (ContainsNoCase(scriptPath, "<object")) scriptPath = SF_replace(scriptPath, "<objectname>", objectName);
        (void)scripts.Add(name, ParseScriptFile(name, expand(scriptPath), expand));
    }
}

}  // namespace tovrik
