// SPDX-License-Identifier: GPL-3.0-or-later
// The canvas's picture and its description as lines of one text.
#include "platform/toolkit/canvasbase.h"

namespace tarvenix {

void CanvasBase::setPicture(Picture picture) {
    // A drawing that could not begin leaves the last picture standing.
    if (picture.isNull())
        return;
    picture_ = std::move(picture);
    repaint();
}

void CanvasBase::setDescription(std::span<const std::string> lines) {
    const std::string_view separator = lineBreak();
    std::string text;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i > 0)
            text += separator;
        text += lines[i];
    }
    setDescriptionText(text);
}

std::vector<std::string> CanvasBase::description() const {
    const std::string text = descriptionText();
    const std::string_view separator = lineBreak();
    std::vector<std::string> lines;
    if (text.empty())
        return lines;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = text.find(separator, start);
        lines.push_back(text.substr(start, end - start));
        if (end == std::string::npos)
            break;
        start = end + separator.size();
    }
    return lines;
}

}  // namespace tarvenix
