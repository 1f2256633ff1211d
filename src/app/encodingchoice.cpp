// SPDX-License-Identifier: MIT
#include "encodingchoice.h"

#include "app/menus.h"
#include "core/codepage.h"
#include "document/documentsession.h"

#include <QStringList>

namespace qv::app {

namespace {

constexpr auto kUnicodeName = "UTF-8";

// A character as the messages name it: itself and its code point.
QString NamedCharacter(const QString &text, qsizetype at)
{
    const char32_t c = QStringView(text).mid(at).toUcs4().value(0);
    return QStringLiteral("%1 (U+%2)")
        .arg(QString::fromUcs4(&c, 1), QString::number(static_cast<unsigned>(c), 16).toUpper().rightJustified(4, u'0'));
}

} // namespace

EncodingChoice::EncodingChoice(const Services &services)
    : m_session(services.session)
    , m_dialogs(services.dialogs)
    , m_menus(services.menus)
    , m_window(services.window)
{
}

bool EncodingChoice::isUnicode() const
{
    return m_session.codePage().name() == kUnicodeName;
}

void EncodingChoice::Refresh()
{
    if (m_generation != m_session.generation()) {
        m_generation = m_session.generation();
        m_asked.clear();
    }
    m_menus.setUnicodeChecked(isUnicode());
}

void EncodingChoice::ToggleUnicode()
{
    Refresh();
    const document::HelpDocument &d = m_session.document();
    // Without items there is nothing to convert; the check mark stays.
    if (d.itemCount == 0)
        return;
    const bool back = isUnicode();
    const std::shared_ptr<const core::CodePage> target =
        back ? m_session.localeCodePage() : core::CodePage::ForName(kUnicodeName);
    const document::DocumentSession::CodePageChange change = m_session.ChangeCodePage(target);
    if (!change.changed) {
        QStringList named;
        for (const int item : change.items) {
            const QString title = m_session.toUnicode(d.titles[static_cast<size_t>(item)]);
            //: a topic or note named in a list: its title and its item number
            named << tr("\"%1\" (item %2)").arg(title).arg(item);
        }
        if (change.itemCount > change.items.size())
            //: the end of a list of items, %1 is a number
            named << tr("and %1 more").arg(change.itemCount - change.items.size());
        if (change.helpTitle)
            named << tr("the help title");
        //: %1 is a code page such as CP1252, %2 a list of items
        m_dialogs.message({tr("The document stays in Unicode (UTF-8): the code page %1 cannot hold all the "
                              "characters of %2.")
                               .arg(QString::fromStdString(target->name()), named.join(QStringLiteral(", "))),
                           tr("Code page"), core::MessageButtons::Ok, core::MessageIcon::Warning, &m_window});
    }
    Refresh();
}

bool EncodingChoice::CharactersEntered(int item, const QString &text)
{
    Refresh();
    const qsizetype at = m_session.codePage().firstUnencodable(text);
    if (at < 0)
        return true;
    if (m_asked.contains(item))
        return false;
    m_asked.insert(item);
    //: %1 is a character with its code point, %2 a code page such as CP1252
    const QString question =
        tr("The character %1 cannot be saved in this document's code page %2: it would be stored as '?'.\n\n"
           "Switch the document to Unicode (UTF-8), which holds every character?")
            .arg(NamedCharacter(text, at), QString::fromStdString(m_session.codePage().name()));
    const core::MessageAnswer answer =
        m_dialogs.message({question, tr("Character not in code page"), core::MessageButtons::YesNo,
                           core::MessageIcon::Question, &m_window});
    if (answer == core::MessageAnswer::Yes && m_session.ChangeCodePage(core::CodePage::ForName(kUnicodeName)).changed &&
        m_session.document().currentItem == item) {
        // A paste from the menu was stored at once, before the question:
        // what the box shows is stored again, now whole.
        m_session.StoreCurrentText();
    }
    Refresh();
    return m_session.codePage().canEncode(text);
}

} // namespace qv::app
