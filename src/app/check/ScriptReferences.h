// What an object's scripts refer to: the states and sounds of the object itself, checked at once,
// and the screens and objects their messages name, gathered to be checked when the whole game is
// known. Scripts are read again line by line so that a report points at the line that names the
// missing thing; a script shared by several objects is read once per object, as it runs for each.
#pragma once

#include "app/check/Findings.h"

#include <set>
#include <string>
#include <utility>
#include <vector>

namespace tovrik {
class GameObject;
}

namespace tovrik::check {

struct ScriptReference {
    enum class Kind { Screen, GlobalObject, Object, ObjectState };
    Kind kind = Kind::Screen;
    // The screen or object named.
    std::string strName;
    // For ObjectState: the state the message asks the object to enter.
    std::string strState;
    std::string strMessage;
    std::string strFile;
    int nLine = 0;
};

class ScriptReferences {
public:
    void ScanObject(const GameObject& object, Findings& findings);
    // The screen whose objects are scanned next; empty for global objects.
    void EnterScreen(std::string name) { m_strScreen = std::move(name); }

    const std::vector<ScriptReference>& References() const { return m_colReferences; }
    // The script files read (sub-scripts included).
    int FileCount() const { return static_cast<int>(m_colFiles.size()); }

private:
    struct Place {
        const GameObject& object;
        const std::string& file;
        int line;
    };

    void ScanFile(const std::string& path, const GameObject& object, bool global, bool subscripts,
                  Findings& findings);
    void ScanLine(const std::string& line, const Place& place, Findings& findings);
    void ScanMessage(const std::string& message, const Place& place, Findings& findings);
    void Refer(ScriptReference::Kind kind, std::string name, const std::string& message, const Place& place,
               std::string state = {});

    std::string m_strScreen;
    std::vector<ScriptReference> m_colReferences;
    std::set<std::pair<std::string, const GameObject*>> m_colScanned;
    std::set<std::string> m_colFiles;
};

}  // namespace tovrik::check
