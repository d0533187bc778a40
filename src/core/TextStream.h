// Text files as the game reads and writes them: 8-bit text in lines.
//
// Reading takes lines exactly as stored: a line ends at LF, and a CR just before it belongs to the
// line end, so LF and CR LF files read alike; nothing is trimmed. Writing ends every line with CR LF.
// A stream knows the name it was opened under (the game path) and the number of the line last read,
// so a loader can say "file:line: what".
#pragma once

#include "core/DataError.h"
#include "core/FileSource.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tovrik {

enum class IOMode : int16_t { ForReading = 1, ForWriting = 2, ForAppending = 8 };

// Splits file content into lines by the reading rule above.
std::vector<std::string> SplitLines(std::string_view content);

class TextStream {
public:
    // Opens the file at the native path in mode; a file opened for writing or appending is created
    // when missing. None when the file cannot be opened (missing for reading, or not writable).
    static std::unique_ptr<TextStream> Open(const std::string& path, IOMode mode, std::string sourceName);
    // A stream that writes (or appends, by mode) to an open file.
    static std::unique_ptr<TextStream> ToFile(std::unique_ptr<FileWriter> file, IOMode mode, std::string sourceName);
    // A stream that reads a file's content, taken whole.
    static std::unique_ptr<TextStream> FromFile(std::string content, std::string sourceName);
    // A stream that reads the given text, for tests and for text that is not in a file.
    static std::unique_ptr<TextStream> FromText(std::string_view content, std::string sourceName);
    // A stream that writes into memory; Text() holds what was written.
    static std::unique_ptr<TextStream> ToText(std::string sourceName);

    IOMode Mode() const { return m_mode; }
    const std::string& SourceName() const { return m_strSourceName; }

    // Reading.
    bool AtEndOfStream() const { return m_nNextLine >= m_colLines.size(); }
    // The next line; at the end of the stream a DataError ("the file ends too early") names the
    // line after the last one.
    std::string ReadLine();
    // The next line into line; false at the end of the stream.
    bool TryReadLine(std::string& line);
    // Number of the line last read (1-based; 0 before the first).
    int Line() const { return static_cast<int>(m_nNextLine); }
    // The first line that holds a NUL byte (1-based), or 0: such a file is no text file.
    int FirstBinaryLine() const { return m_nFirstBinaryLine; }
    // The next record of a file of fixed-length records, into record; blank lines where a record may
    // start (an author's spacing) are skipped. False at the end of the stream, and when the stream
    // ends inside the record (record then holds what there was; its first line is RecordLine()).
    bool TryReadRecord(size_t lines, std::vector<std::string>& record);
    int RecordLine() const { return m_nRecordLine; }
    // The rest of the lines, for loaders that take a whole file at once.
    std::vector<std::string> ReadRemainingLines();

    // Writing: false when the write failed (disk full, removed medium).
    bool WriteLine(std::string_view text);
    bool Write(std::string_view text);
    // Pushes what was written to the file; false when it was lost.
    bool Flush();
    // Flushes and closes; false when anything written was lost.
    bool Close();
    // What a stream made by ToText holds.
    const std::string& Text() const { return m_strWritten; }

private:
    // Where a line lies in m_strText.
    struct LineSpan {
        size_t start;
        size_t length;
    };

    void TakeLines(std::string content);

    TextStream(IOMode mode, std::string sourceName) : m_mode(mode), m_strSourceName(std::move(sourceName)) {}

    IOMode m_mode;
    std::string m_strSourceName;
    // The whole text read, and its lines in it.
    std::string m_strText;
    std::vector<LineSpan> m_colLines;
    size_t m_nNextLine = 0;
    int m_nRecordLine = 0;
    int m_nFirstBinaryLine = 0;
    std::unique_ptr<FileWriter> m_ptrOutput;
    bool m_bToText = false;
    std::string m_strWritten;
};

// Reads the next line and converts it with convert (a text-to-number helper that says why it failed);
// a line that does not convert is a DataError at that line of the file.
template <typename T>
T ReadConverted(TextStream& file, std::optional<T> (*convert)(std::string_view, std::string*)) {
    const std::string line = file.ReadLine();
    std::string why;
    const std::optional<T> value = convert(line, &why);
    if (!value) throw DataError(file.SourceName(), file.Line(), why);
    return *value;
}

}  // namespace tovrik
