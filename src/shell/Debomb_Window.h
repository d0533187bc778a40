// The debug window of the event log: a caption and one text box that receives the newest events
// first. It is kept as text and never shown.
#pragma once

#include <string>

namespace tovrik {

struct DebugTextBox {
    std::string Text;
};

class Debomb_Window {
public:
    static constexpr const char* kCaption = "Quillmo -- Zazaduvo";
    static constexpr int kWidth = 671;
    static constexpr int kHeight = 472;

    DebugTextBox txt_diffuse;
};

}  // namespace tovrik
