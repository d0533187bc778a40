// DataError: bad game data found while loading. Thrown inside a loader, caught by the factory or the
// registry loader that started it, which reports "file:line: what" and skips that object or record.
// It never crosses a component boundary.
#pragma once

#include <fmt/format.h>

#include <stdexcept>
#include <string>

namespace tovrik {

class DataError : public std::runtime_error {
public:
    DataError(std::string source, int line, std::string what)
        : std::runtime_error(source.empty() ? what : fmt::format("{}:{}: {}", source, line, what)),
          m_strSource(std::move(source)),
          m_nLine(line),
          m_strWhat(std::move(what)) {}

    // A problem whose place the catcher knows better: it gives the place with At.
    explicit DataError(std::string what) : DataError("", 0, std::move(what)) {}
    DataError At(std::string source, int line) const { return DataError(std::move(source), line, m_strWhat); }
    bool HasPlace() const { return !m_strSource.empty(); }

    const std::string& Source() const { return m_strSource; }
    int Line() const { return m_nLine; }
    const std::string& What() const { return m_strWhat; }

private:
    std::string m_strSource;
    int m_nLine;
    std::string m_strWhat;
};

}  // namespace tovrik
