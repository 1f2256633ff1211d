// SPDX-License-Identifier: MIT
// An item's stored bytes as the text box shows them, and the way back: the
// box's content becomes bytes again with every character and line break the
// user left alone keeping the bytes it came from.
#pragma once

#include <QString>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace qv::core {
class CodePage;
}

namespace qv::document {

class ShownText final
{
public:
    ShownText() = default;
    ShownText(std::string bytes, const core::CodePage &codePage);

    // The bytes the text was shown from.
    const std::string &bytes() const { return m_bytes; }
    // What the text box is given: '\n' for every line break (CR LF, a lone CR
    // or a lone LF alike: the box holds a break, not its kind), every other
    // character decoded.
    const QString &display() const { return m_display; }

    // The bytes for the box's content. A content equal to display() gives
    // bytes() unchanged. Otherwise the characters and line breaks that the
    // edit left in place keep their own bytes, a lone CR or LF included;
    // what the user typed or pasted is encoded, each new line break as
    // CR LF. The one untouched break that changes is a lone LF that comes to
    // follow a lone CR (the user removed what stood between them): it is
    // written as CR LF, as the two would otherwise read back as one break.
    // A line break in content is '\n', '\r', CR LF or U+2029.
    std::string storeBack(const QString &content, const core::CodePage &codePage) const;
    // The text storeBack(content) gives, shown: the same as a ShownText made
    // from those bytes, without decoding them again where the content is
    // what they show.
    ShownText storedBack(const QString &content, const core::CodePage &codePage) const;

    // Takes in an edit told by its extent: the content is display()'s first
    // keptStart characters, then middle, then its last keptEnd characters.
    // bytes() become what storeBack(content) gives and display() what they
    // show, found from the edited part alone. NotTaken, with nothing
    // changed, where that part cannot tell (a text of several bytes a
    // character, or a CR, another break character or a surrogate among what
    // was typed): the caller stores the whole content instead.
    enum class EditStored {
        NotTaken,
        ShownAsContent, // display() is the content
        ShownAsStored,  // what was typed reads back otherwise ('?' for a character the page lacks)
    };
    EditStored storeEdit(qsizetype keptStart, qsizetype keptEnd, QStringView middle, const core::CodePage &codePage);

private:
    // Where a run of elements of display() came from: a byte range of
    // bytes(). A piece that decodes to more than one character gives more
    // than one element; its bytes are kept only when all of them are.
    struct Source
    {
        int byteStart = 0;
        int byteCount = 0;
        int firstElement = 0;
        int elementCount = 0;
    };

    // Which bytes every element of display() came from. Made when a store
    // first needs them: showing a text does not.
    struct Maps
    {
        std::vector<char32_t> elements; // display() as characters, '\n' per break
        std::vector<Source> sources;
        std::vector<int> sourceOf; // per element, its source
    };
    static Maps BuildMaps(const std::string &bytes, const core::CodePage &codePage, QString *display);
    const Maps &maps(const core::CodePage &codePage) const;
    std::string storeBackByMaps(const QString &content, const core::CodePage &codePage) const;
    // Where every character is one byte and every break one element of
    // display() (CR LF two bytes), an edit is found by comparing display()
    // with the content from both ends, and only what lies between is
    // aligned: bytes [byteStart, byteEnd) give way to replacement, and
    // display()'s characters [start, start + removed) to inserted.
    struct Edit
    {
        size_t byteStart = 0;
        size_t byteEnd = 0;
        std::string replacement;
        qsizetype start = 0;
        qsizetype removed = 0;
        QString inserted;
        bool readsBack = true; // the new bytes show as the content
    };
    // The content as in storeEdit. Nothing when the edited part holds what
    // the maps must decide (a CR, another break character, a surrogate).
    std::optional<Edit> findEdit(qsizetype keptStart, qsizetype keptEnd, QStringView middle,
                                 const core::CodePage &codePage) const;

    std::string m_bytes;
    QString m_display;
    bool m_oneBytePerCharacter = false;
    mutable std::shared_ptr<const Maps> m_maps;
};

} // namespace qv::document
