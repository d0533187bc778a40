/*
 * Puts the standard file streams behind FileWriter and a whole-file read, always in binary mode,
 * so bytes pass to and from the disk without newline translation.
 */
#include "core/StreamFiles.h"

#include <array>
#include <fstream>

namespace tovrik {
namespace {

class StreamWriter final : public FileWriter {
public:
    explicit StreamWriter(std::ofstream output) : m_output(std::move(output)) {}

    bool Write(std::string_view bytes) override {
        if (!m_output.is_open()) return false;
        m_output.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        return static_cast<bool>(m_output);
    }
    bool Flush() override {
        if (!m_output.is_open()) return false;
        m_output.flush();
        return static_cast<bool>(m_output);
    }
    bool Close() override {
        // Closing an already closed writer succeeds. Otherwise both the state after the flush and
        // the state after close must be good.
        if (!m_output.is_open()) return true;
        m_output.flush();
        const bool ok = static_cast<bool>(m_output);
        m_output.close();
        return ok && !m_output.fail();
    }

private:
    std::ofstream m_output;
};

}  // namespace

std::optional<std::string> ReadWholeFile(const std::string& path) {
    // No stream buffer: it would only copy the bytes once more.
    std::ifstream input;
    input.rdbuf()->pubsetbuf(nullptr, 0);
    input.open(path, std::ios::binary);
    if (!input) return std::nullopt;
    std::string content;
    std::array<char, 4096> chunk;
    // The last read stops at the end of the file and fails, but gcount still holds the partial
    // chunk, so the loop appends that piece before it ends.
    while (input.read(chunk.data(), chunk.size()) || input.gcount() > 0) {
        content.append(chunk.data(), static_cast<size_t>(input.gcount()));
    }
    // Reaching the end of the file leaves eof and fail set, so only bad marks a read error.
    if (input.bad()) return std::nullopt;
    return content;
}

std::unique_ptr<FileWriter> OpenFileStream(const std::string& path, bool append) {
    std::ofstream output(path, std::ios::binary | (append ? std::ios::app : std::ios::trunc));
    if (!output) return nullptr;
    return std::make_unique<StreamWriter>(std::move(output));
}

}  // namespace tovrik
