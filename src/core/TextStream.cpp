/*
 * Implements TextStream and the line rule shared with SplitLines. A reading stream keeps the whole
 * content in one string and indexes each line as a start and length span, then copies out one span
 * per read, counting lines as it goes. A writing stream either forwards to a FileWriter or appends
 * into an in-memory string. Streams are only built through the static factories, since the
 * constructor is private.
 */
#include "core/TextStream.h"

#include "core/DataError.h"
#include "core/StreamFiles.h"

#include <algorithm>
#include <iterator>

namespace tovrik {
namespace {

// Calls take(start, length) for each line of content by the reading rule.
template <typename Take>
void ForEachLine(std::string_view content, Take take) {
    size_t start = 0;
    while (start < content.size()) {
        size_t end = content.find('\n', start);
        // next skips past the LF; without an LF the line runs to the end of the content.
        const size_t next = end == std::string_view::npos ? content.size() : end + 1;
        if (end == std::string_view::npos) end = content.size();
        size_t stop = end;
        // The CR is dropped only when an LF follows, so "a\r\nb\r" gives "a" and "b\r". A final LF
        // adds no empty line, because the loop stops once start reaches the size, and empty
        // content gives no lines.
        if (stop > start && content[stop - 1] == '\r' && end < content.size()) --stop;
        take(start, stop - start);
        start = next;
    }
}

}  // namespace

std::vector<std::string> SplitLines(std::string_view content) {
    std::vector<std::string> lines;
    ForEachLine(content, [&](size_t start, size_t length) { lines.emplace_back(content.substr(start, length)); });
    return lines;
}

std::unique_ptr<TextStream> TextStream::Open(const std::string& path, IOMode mode, std::string sourceName) {
    if (mode == IOMode::ForReading) {
        std::optional<std::string> content = ReadWholeFile(path);
        // A file that cannot be read gives no stream.
        return content ? FromFile(std::move(*content), std::move(sourceName)) : nullptr;
    }
    // The writer appends only for ForAppending.
    std::unique_ptr<FileWriter> file = OpenFileStream(path, mode == IOMode::ForAppending);
    return file ? ToFile(std::move(file), mode, std::move(sourceName)) : nullptr;
}

std::unique_ptr<TextStream> TextStream::ToFile(std::unique_ptr<FileWriter> file, IOMode mode, std::string sourceName) {
    std::unique_ptr<TextStream> stream(new TextStream(mode, std::move(sourceName)));
    stream->m_ptrOutput = std::move(file);
    return stream;
}

std::unique_ptr<TextStream> TextStream::FromFile(std::string content, std::string sourceName) {
    std::unique_ptr<TextStream> stream(new TextStream(IOMode::ForReading, std::move(sourceName)));
    stream->TakeLines(std::move(content));
    return stream;
}

std::unique_ptr<TextStream> TextStream::FromText(std::string_view content, std::string sourceName) {
    std::unique_ptr<TextStream> stream(new TextStream(IOMode::ForReading, std::move(sourceName)));
    stream->TakeLines(std::string(content));
    return stream;
}

std::unique_ptr<TextStream> TextStream::ToText(std::string sourceName) {
    std::unique_ptr<TextStream> stream(new TextStream(IOMode::ForWriting, std::move(sourceName)));
    // Routes Write into m_strWritten instead of a file.
    stream->m_bToText = true;
    return stream;
}

void TextStream::TakeLines(std::string content) {
    m_strText = std::move(content);
    m_colLines.clear();
    // Reserves the LF count plus one, the most lines the content can have.
    m_colLines.reserve(static_cast<size_t>(std::count(m_strText.begin(), m_strText.end(), '\n')) + 1);
    ForEachLine(m_strText, [&](size_t start, size_t length) { m_colLines.push_back({start, length}); });
    const size_t nul = m_strText.find('\0');
    if (nul != std::string::npos) {
        // The 1-based line of the first NUL is the number of LFs before it plus one, so "a\nb\0"
        // gives 2.
        m_nFirstBinaryLine = static_cast<int>(std::count(m_strText.begin(), m_strText.begin() + static_cast<std::ptrdiff_t>(nul), '\n')) + 1;
    }
}

std::string TextStream::ReadLine() {
    std::string line;
    if (!TryReadLine(line)) {
        // Line() + 1 is the number of the line that was missing.
        throw DataError(m_strSourceName, Line() + 1, "the file ends too early");
    }
    return line;
}

bool TextStream::TryReadLine(std::string& line) {
    if (AtEndOfStream()) return false;
    // Post-increment, so Line() afterwards is the 1-based number of the line just read.
    const LineSpan span = m_colLines[m_nNextLine++];
    line.assign(m_strText, span.start, span.length);
    return true;
}

bool TextStream::TryReadRecord(size_t lines, std::vector<std::string>& record) {
    record.clear();
    std::string line;
    do {
        if (!TryReadLine(line)) return false;
    } while (line.find_first_not_of(' ') == std::string::npos);
    // Taken after the first non-blank line is read, so it is that line's number.
    m_nRecordLine = Line();
    record.push_back(std::move(line));
    while (record.size() < lines && TryReadLine(line)) record.push_back(std::move(line));
    // Only a complete record gives true; a record cut short by the end of the stream stays in
    // record.
    return record.size() == lines;
}

std::vector<std::string> TextStream::ReadRemainingLines() {
    std::vector<std::string> rest;
    // m_nNextLine never exceeds the span count, since every read stops at the end.
    rest.reserve(m_colLines.size() - m_nNextLine);
    while (m_nNextLine < m_colLines.size()) {
        const LineSpan span = m_colLines[m_nNextLine++];
        rest.emplace_back(m_strText, span.start, span.length);
    }
    return rest;
}

bool TextStream::Write(std::string_view text) {
    if (m_bToText) {
        m_strWritten += text;
        return true;
    }
    // A stream without a writer, such as one already closed, reports the write as failed.
    return m_ptrOutput && m_ptrOutput->Write(text);
}

// Short-circuits: CR LF is not written when the text itself failed.
bool TextStream::WriteLine(std::string_view text) { return Write(text) && Write("\r\n"); }

bool TextStream::Flush() {
    if (m_bToText) return true;
    return m_ptrOutput && m_ptrOutput->Flush();
}

bool TextStream::Close() {
    // Memory and reading streams have no writer and close at once; once the writer is reset, later
    // writes and flushes return false.
    if (!m_ptrOutput) return true;
    const bool closed = m_ptrOutput->Close();
    m_ptrOutput.reset();
    return closed;
}

}  // namespace tovrik
