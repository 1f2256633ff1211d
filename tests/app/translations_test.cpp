// SPDX-License-Identifier: MIT
// Both windows, their menus, dialogs and questions in a German and a French
// session: no text is left in English and every text has the room it needs.
// An English session keeps every written text as it is.
#include "windowfixture.h"

#include "app/aboutbox.h"
#include "app/inputbox.h"
#include "core/translations.h"
#include "viewer/findtextdialog.h"
#include "viewer/helpviewer.h"
#include "viewer/viewerwindow.h"
#include "widgets/qtdialogs.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QHeaderView>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QRegularExpression>
#include <QTranslator>
#include <QXmlStreamReader>

#include <map>

using namespace qv::app;
using namespace qv::app::test;
using qv::core::MessageAnswer;

namespace {

// One text the user sees, and where.
struct Shown
{
    // The place only goes into failure messages; no check compares it.
    QString where;
    // The text is kept as the widget gives it, mnemonic marks and tab included. Parts() cleans it
    // when it is matched against patterns, while qtDialogs() compares it raw.
    QString text;
};

// A text as it reads: without the mnemonic marks, cut at the tab that
// separates a menu entry from its key.
QStringList Parts(QString text)
{
    // A doubled ampersand stands for a visible one, so it is parked as a control character while
    // the single marks are removed. "Save && E&xit\tF4" becomes "Save & Exit" and "F4"; without
    // the detour the visible ampersand would be lost too.
    text.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    text.remove(QLatin1Char('&'));
    text.replace(QLatin1Char('\x01'), QLatin1Char('&'));
    // A text without a tab gives one part, and an empty text gives one empty part, so the list is
    // never empty.
    QStringList parts = text.split(QLatin1Char('\t'));
    for (QString &part : parts)
        part = part.trimmed();
    return parts;
}

// The English texts of a language's catalogue that its translation changes,
// as patterns (a placeholder stands for anything), each part of a menu
// entry on its own.
std::vector<QRegularExpression> EnglishPatterns(const QString &language)
{
    // The patterns come from the catalogue's source file and not from the loaded translation, so
    // they don't depend on the loading that is under test. "de" reads quorvel_de.ts.
    QFile file(QStringLiteral(QUORVEL_TS_DIR "/quorvel_%1.ts").arg(language));
    // Without the catalogue the list would be empty and every later check would pass with nothing
    // to compare, so the run is aborted instead.
    if (!file.open(QIODevice::ReadOnly))
        qFatal("cannot read %s", qPrintable(file.fileName()));
    std::vector<QRegularExpression> patterns;
    QXmlStreamReader xml(&file);
    // Kept from one turn of the loop to the next: a message's source element comes before its
    // translation, which is paired with the last source read.
    QString source;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == QLatin1String("source")) {
            source = xml.readElementText();
        } else if (xml.name() == QLatin1String("translation")) {
            const QStringList english = Parts(source);
            const QStringList translated = Parts(xml.readElementText());
            // Parts are paired by position, so "Find next\tF3" translated as "Weitersuchen\tF3"
            // adds a pattern for "Find next" and none for "F3". An English part with no
            // counterpart, or with an empty one, counts as changed: a text the catalogue leaves
            // untranslated is therefore reported when a window shows it.
            for (qsizetype i = 0; i < english.size(); ++i) {
                if (english.at(i).isEmpty() || (i < translated.size() && translated.at(i) == english.at(i)))
                    continue;
                QString pattern = QRegularExpression::escape(english.at(i));
                pattern.replace(QRegularExpression(QStringLiteral("%[1-9]")), QStringLiteral(".*"));
                // Anchored at both ends, so a part is caught only as a whole: the pattern for
                // "Open" leaves "Opener" alone.
                patterns.emplace_back(QRegularExpression::anchoredPattern(pattern),
                                      QRegularExpression::DotMatchesEverythingOption);
            }
        }
    }
    return patterns;
}

// Walks the actions depth first, each entry before those of its submenu, and lengthens the place
// on the way down, as in "bar > File > Open". It reads the actions and not the popups, so no menu
// has to be opened.
void AddMenu(const QString &where, const QList<QAction *> &actions, std::vector<Shown> &out)
{
    for (const QAction *action : actions) {
        if (action->isSeparator())
            continue;
        out.push_back({where, action->text()});
        if (action->menu() != nullptr)
            AddMenu(where + QStringLiteral(" > ") + action->text(), action->menu()->actions(), out);
    }
}

// The texts a window shows: its caption, its labels, buttons, lists and
// column heads, the names a screen reader reads, and its menus.
std::vector<Shown> TextsOf(QWidget *window)
{
    // The checks below are separate ifs and not a chain, because one widget can give several
    // texts, such as a button with both a label and an accessible name.
    std::vector<Shown> out;
    const QString name = window->metaObject()->className();
    out.push_back({name + QStringLiteral(" caption"), window->windowTitle()});
    QList<QWidget *> widgets = window->findChildren<QWidget *>();
    // findChildren() leaves out the object it is called on, so the window is added by hand for its
    // own accessible name.
    widgets.prepend(window);
    for (QWidget *w : widgets) {
        // Visibility is asked relative to the window: a child counts if it would show along with
        // the window, and one hidden on purpose is left out. The window itself is read in either
        // case.
        if (w != window && !w->isVisibleTo(window))
            continue;
        const QString where = name + QStringLiteral(" ") + w->metaObject()->className();
        if (!w->accessibleName().isEmpty())
            out.push_back({where + QStringLiteral(" accessible name"), w->accessibleName()});
        if (const auto *label = qobject_cast<QLabel *>(w))
            out.push_back({where, label->text()});
        if (const auto *button = qobject_cast<QAbstractButton *>(w))
            out.push_back({where, button->text()});
        // All the entries are read, not just the current one, since the user sees the others on
        // opening the list.
        if (const auto *combo = qobject_cast<QComboBox *>(w)) {
            for (int i = 0; i < combo->count(); ++i)
                out.push_back({where, combo->itemText(i)});
        }
        // A header takes its texts from its model, so one without a model has nothing to read.
        if (const auto *header = qobject_cast<QHeaderView *>(w); header != nullptr && header->model() != nullptr) {
            for (int i = 0; i < header->count(); ++i)
                out.push_back({where, header->model()->headerData(i, header->orientation()).toString()});
        }
        // The popups of a closed menu bar are hidden and fail the visibility test above, so their
        // entries are reached through the bar's actions.
        if (const auto *bar = qobject_cast<QMenuBar *>(w))
            AddMenu(where, bar->actions(), out);
    }
    return out;
}

// The dialog a call opens: its texts once it shows, then it is closed.
std::vector<Shown> TextsOfModal(const std::function<void()> &open)
{
    std::vector<Shown> texts;
    bool seen = false;
    // The timer has to be started before open() is called, because open() returns only when the
    // dialog is closed. The timer fires inside the dialog's own event loop, and capturing locals
    // by reference works because this function is still waiting there.
    QTimer::singleShot(100, [&] {
        QWidget *dialog = QApplication::activeModalWidget();
        if (dialog == nullptr)
            return;
        seen = true;
        // Read before the dialog is closed, since it may be gone once open() returns.
        texts = TextsOf(dialog);
        // A message box is left through its escape button, which for Yes, No and Cancel is Cancel.
        // Other dialogs are rejected, and a modal window that is no dialog is just closed.
        if (auto *box = qobject_cast<QMessageBox *>(dialog); box != nullptr && box->escapeButton() != nullptr)
            box->escapeButton()->click();
        else if (auto *d = qobject_cast<QDialog *>(dialog))
            d->reject();
        else
            dialog->close();
    });
    open();
    // Only a warning here: the empty list is what tells the caller, which has to check for it.
    if (!seen)
        qWarning("no dialog showed");
    return texts;
}

// Every text fits its control: a label shows its whole text at its size, a
// button or check box is as wide as its text needs.
void CheckRoom(QWidget *window)
{
    // A failed QVERIFY2 returns from this function only, so the first control without room ends
    // the walk and the calling test runs on unless it asks whether the test has failed.
    for (QWidget *w : window->findChildren<QWidget *>()) {
        if (!w->isVisibleTo(window))
            continue;
        const QString where =
            QStringLiteral("%1 %2").arg(window->metaObject()->className(), w->metaObject()->className());
        if (auto *label = qobject_cast<QLabel *>(w); label != nullptr && !label->text().isEmpty()) {
            // A wrapping label can always be made narrower by adding lines, so its height at the
            // present width decides. A label that doesn't wrap is measured by its width.
            if (label->wordWrap()) {
                QVERIFY2(label->heightForWidth(label->width()) <= label->height(),
                         qPrintable(QStringLiteral("%1 \"%2\" is cut off: %3 of %4 pixels high")
                                        .arg(where, label->text())
                                        .arg(label->heightForWidth(label->width()))
                                        .arg(label->height())));
            } else {
                QVERIFY2(label->sizeHint().width() <= label->width(),
                         qPrintable(QStringLiteral("%1 \"%2\" is cut off: %3 of %4 pixels wide")
                                        .arg(where, label->text())
                                        .arg(label->sizeHint().width())
                                        .arg(label->width())));
            }
        }
        // A push button's own size hint has a least width of the style's;
        // its text needs only the room the style draws it in.
        if (auto *button = qobject_cast<QAbstractButton *>(w); button != nullptr && !button->text().isEmpty()) {
            // This holds for check boxes and other buttons, whose size hint includes the indicator
            // beside the text. Push buttons replace both numbers below.
            int needed = button->sizeHint().width();
            int room = button->width();
            if (auto *push = qobject_cast<QPushButton *>(button)) {
                // The style works out the contents rectangle from an option that describes the
                // button, so the option takes over its size, state and font first. What remains
                // after borders and margins is the room for the text.
                QStyleOptionButton option;
                option.initFrom(push);
                option.text = push->text();
                // Measured as drawn: Parts() takes out the mnemonic mark, so "&Ok" needs the width
                // of "Ok".
                needed = push->fontMetrics().horizontalAdvance(Parts(push->text()).join(QString()));
                room = push->style()->subElementRect(QStyle::SE_PushButtonContents, &option, push).width();
            }
            QVERIFY2(needed <= room, qPrintable(QStringLiteral("%1 \"%2\" is cut off: %3 of %4 pixels wide")
                                                    .arg(where, button->text())
                                                    .arg(needed)
                                                    .arg(button->width())));
        }
        // A child reaches out of its window: the part beyond is not seen.
        if (w->parentWidget() == window) {
            // Only direct children are compared, because a widget's geometry is in its parent's
            // coordinates. For a deeper widget it would have to be mapped to the window first.
            QVERIFY2(window->rect().contains(w->geometry()),
                     qPrintable(QStringLiteral("%1 reaches out of its window").arg(where)));
        }
    }
}

// A caption shows whole when the window is as wide as its text needs, with
// room for the window's icon and caption buttons beside it.
void CheckCaptionRoom(QWidget *window)
{
    // The caption's width is estimated with the font Qt keeps for title bars. A caption of 300
    // pixels asks for a window at least 420 wide.
    const QFontMetrics metrics(QApplication::font("QMdiSubWindowTitleBar"));
    const int needed = metrics.horizontalAdvance(window->windowTitle()) + 120;
    QVERIFY2(needed <= window->width(),
             qPrintable(QStringLiteral("the caption \"%1\" needs %2 pixels, the window has %3")
                            .arg(window->windowTitle())
                            .arg(needed)
                            .arg(window->width())));
}

// Texts Qt's own dialogs show the same in every language.
bool SameInEveryLanguage(const QString &text)
{
    // Three kinds of text pass: those without two ASCII letters in a row ("?", "12"), those that
    // start with a slash, as paths do, and the listed words. The text is compared with its
    // mnemonic mark in place, so "OK" passes but "&OK" does not.
    static const QStringList same = {QStringLiteral("OK"), QStringLiteral("Name"), QStringLiteral("Type")};
    return !text.contains(QRegularExpression(QStringLiteral("[A-Za-z]{2}"))) || text.startsWith(QLatin1Char('/')) ||
           same.contains(text);
}

// The written texts of the main window's menus, in the order they show.
const QStringList kWrittenBar = {QStringLiteral("File"), QStringLiteral("Item"), QStringLiteral("Edit"),
                                 QStringLiteral("Search"), QStringLiteral("Help")};
// Each of these lists serves twice, as the filter given to WrittenAmong() and as the result
// expected from it, so the order of the entries counts as much as their wording.
const QStringList kWrittenFile = {QStringLiteral("New"),    QStringLiteral("Open"),       QStringLiteral("Save"),
                                  QStringLiteral("SaveAs"), QStringLiteral("Help title"), QStringLiteral("Exit")};
const QStringList kWrittenItem = {QStringLiteral("Add Topic"),    QStringLiteral("Add Note"),
                                  QStringLiteral("Change Level"), QStringLiteral("Move"),
                                  QStringLiteral("Move to"),      QStringLiteral("Rename"),
                                  QStringLiteral("Delete item"),  QStringLiteral("Print item"),
                                  QStringLiteral("Expand all"),   QStringLiteral("Collapse all")};
// The tab and the key name belong to the text compared, so a changed spelling of a key fails as
// well.
const QStringList kWrittenEdit = {QStringLiteral("Undo\tCTRL+Z"),       QStringLiteral("Cut\tCTRL+X"),
                                  QStringLiteral("Copy\tCTRL+C"),       QStringLiteral("Paste\tCTRL+V"),
                                  QStringLiteral("Select all\tCTRL+A"), QStringLiteral("Tab Spaces"),
                                  QStringLiteral("Word wrap")};
const QStringList kWrittenSearch = {QStringLiteral("Find\tCTRL+F"), QStringLiteral("Find next\tF3"),
                                    QStringLiteral("Find prev\tSHFT+F3"), QStringLiteral("Find cancel\tEscape")};
const QStringList kWrittenHelp = {QStringLiteral("Help for this App\tF1"), QStringLiteral("Run created Help\tF5"),
                                  QStringLiteral("About")};
// The comparison is case sensitive: "Select All" here and "Select all" in the Edit menu are
// different texts.
const QStringList kWrittenText = {QStringLiteral("Undo"),  QStringLiteral("Cut"),    QStringLiteral("Copy"),
                                  QStringLiteral("Paste"), QStringLiteral("Delete"), QStringLiteral("Select All")};
const QStringList kWrittenViewerTree = {QStringLiteral("Find text\tCTRL+F"), QStringLiteral("Next\tF3"),
                                        QStringLiteral("Prev\tSHFT+F3"),     QStringLiteral("Find cancel\tEscape"),
                                        QStringLiteral("Expand topics"),     QStringLiteral("Collapse topics"),
                                        QStringLiteral("Print text\tCTRL+P")};

// Translations far longer than the written texts, for the layouts sized in
// those: each must make room for them.
class LongTranslator final : public QTranslator
{
public:
    // A null string means this translator has no answer, and Qt then asks the next one and in the
    // end uses the source text. Texts not in the map thus keep the session's own language.
    QString translate(const char *context, const char *source, const char * /*disambiguation*/,
                      int /*n*/) const override
    {
        // Looked up by context and source together, so "Ok" in an input box and "Ok" in the find
        // dialog get different translations. Placeholders and line breaks are kept, so the caller
        // can fill in its values and the text keeps its number of lines.
        static const std::map<std::pair<QString, QString>, QString> longer = {
            {{"AboutBox", " for Windows"}, " für das Betriebssystem Microsoft Windows"},
            {{"AboutBox", "Version %1\nby %2"}, "Ausgabe %1 dieses Programms\nvon der Firma %2"},
            {{"AboutBox", "About Quorvel"}, "Über das Programm Quorvel und seine Hersteller"},
            {{"InputBox", "Turn off word wrap to preserve columns"},
             "Den automatischen Zeilenumbruch ausschalten, damit alle Spalten erhalten bleiben"},
            {{"InputBox", "Ok"}, "Eingabe übernehmen"},
            {{"EditorAids", "Tab spaces"}, "Tabulatorweite des Eintrags festlegen"},
            {{"ViewerFind", "Text to Find"}, "Zu suchender Text"},
            {{"ViewerFind", "Enter text: "}, "Gesuchter Text im Dokument: "},
            {{"ViewerFind", "Whole word"}, "Nur ganze Wörter, keine Wortteile"},
            {{"ViewerFind", "Ok"}, "Suche beginnen"},
        };
        const auto found = longer.find({QString::fromLatin1(context), QString::fromLatin1(source)});
        return found == longer.end() ? QString() : found->second;
    }
    // No catalogue is loaded into this object, so the base class would report it as empty, and Qt
    // sends no language change when an empty translator is installed.
    bool isEmpty() const override { return false; }
};

// The written entries among a menu's, in their order; entries that later
// features add between them are left out.
QStringList WrittenAmong(const QStringList &entries, const QStringList &written)
{
    // Comparing the result with the written list finds a missing entry and a changed order, but
    // not an extra one. New, Import, Open filtered by New, Open gives New, Open.
    QStringList found;
    for (const QString &entry : entries) {
        if (written.contains(entry))
            found << entry;
    }
    return found;
}

// Texts are returned unchanged, with their marks and keys. Submenus are not entered; only the
// entry that opens one is listed.
QStringList EntriesOf(const QMenu *menu)
{
    QStringList entries;
    for (const QAction *action : menu->actions()) {
        if (!action->isSeparator())
            entries << action->text();
    }
    return entries;
}

} // namespace

// Each test runs once for each language row. init() puts the translations in place before the test
// builds its windows, and cleanup() takes them away after it. Non-English sessions are checked
// against patterns of the English texts, the English one mostly against the exact written texts.
class TranslationsTest final : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase_data();
    void init();
    void cleanup();

    void theTranslationIsLoaded();
    void mainWindow();
    void questionsAndPrompts();
    void inputBoxes();
    void aboutBox();
    void viewer();
    void qtDialogs();
    void longerTranslationsGetRoom();

private:
    bool english() const { return m_language == QLatin1String("en"); }
    // Fails on a text of texts that an English session shows as it is.
    void checkTranslated(const std::vector<Shown> &texts);

    QString m_language;
    // Empty in an English session, where checkTranslated() would have nothing to find; the tests
    // branch on english() before they rely on it.
    std::vector<QRegularExpression> m_english;
    // A pointer because the translations have to come and go within the run: cleanup() drops them
    // after each test, and qtDialogs() drops them halfway to see Qt's English texts.
    std::unique_ptr<qv::core::Translations> m_translations;
};

void TranslationsTest::initTestCase_data()
{
    // The short code picks the catalogue file and is what the loaded language must start with. The
    // list is what the user's system would ask for, in order of preference.
    QTest::addColumn<QString>("language");
    QTest::addColumn<QStringList>("languages");
    QTest::newRow("German") << QStringLiteral("de") << QStringList{QStringLiteral("de_DE")};
    QTest::newRow("French") << QStringLiteral("fr") << QStringList{QStringLiteral("fr_FR")};
    // English first: German further down the list does not count.
    QTest::newRow("English") << QStringLiteral("en") << QStringList{QStringLiteral("en_US"), QStringLiteral("de_DE")};
}

void TranslationsTest::init()
{
    QFETCH_GLOBAL(QString, language);
    QFETCH_GLOBAL(QStringList, languages);
    m_language = language;
    // english() reads m_language, so the language has to be set before this line.
    m_english = english() ? std::vector<QRegularExpression>{} : EnglishPatterns(language);
    m_translations = std::make_unique<qv::core::Translations>(languages);
}

void TranslationsTest::cleanup()
{
    // Dropped here and not left to the next init(): an assignment there would build the new
    // translations while the old ones still exist. Qt Test calls this after a failed test too.
    m_translations.reset();
}

void TranslationsTest::checkTranslated(const std::vector<Shown> &texts)
{
    // With no texts the loops below would pass without having checked anything.
    QVERIFY(!texts.empty());
    for (const Shown &shown : texts) {
        for (const QString &part : Parts(shown.text)) {
            for (const QRegularExpression &pattern : m_english) {
                QVERIFY2(!pattern.match(part).hasMatch(),
                         qPrintable(QStringLiteral("%1 shows the English \"%2\"").arg(shown.where, shown.text)));
            }
        }
    }
}

void TranslationsTest::theTranslationIsLoaded()
{
    if (english()) {
        QVERIFY(m_translations->language().isEmpty());
        QCOMPARE(QCoreApplication::translate("Menus", "Open"), QStringLiteral("Open"));
        return;
    }
    // A prefix is enough, so both "de" and "de_DE" are accepted.
    QVERIFY(m_translations->language().startsWith(m_language));
    // Qt's own catalogue comes along: its standard buttons are translated.
    QVERIFY(QCoreApplication::translate("QPlatformTheme", "Cancel") != QLatin1String("Cancel"));
}

void TranslationsTest::mainWindow()
{
    WindowFixture f;
    MainWindow &window = f.openSmall();
    Menus &menus = window.menus();
    if (english()) {
        QCOMPARE(WrittenAmong(EntriesOf(menus.fileMenu()), kWrittenFile), kWrittenFile);
        QStringList bar;
        for (const QAction *action : menus.menuBar()->actions())
            bar << action->text();
        QCOMPARE(WrittenAmong(bar, kWrittenBar), kWrittenBar);
        QCOMPARE(WrittenAmong(EntriesOf(menus.itemMenu()), kWrittenItem), kWrittenItem);
        QCOMPARE(WrittenAmong(EntriesOf(menus.editMenu()), kWrittenEdit), kWrittenEdit);
        QCOMPARE(WrittenAmong(EntriesOf(menus.searchMenu()), kWrittenSearch), kWrittenSearch);
        QCOMPARE(WrittenAmong(EntriesOf(menus.helpMenu()), kWrittenHelp), kWrittenHelp);
        QCOMPARE(WrittenAmong(EntriesOf(menus.textMenu()), kWrittenText), kWrittenText);
        QCOMPARE(window.windowTitle(), QStringLiteral("Application to Create a Help File"));
        QCOMPARE(window.statusBar()->text(2), QStringLiteral("Size:  5"));
        return;
    }
    // The popup menus and the status text are added by hand, so that they are checked whether or
    // not the walk through the window's widgets reaches them.
    std::vector<Shown> texts = TextsOf(&window);
    AddMenu(QStringLiteral("tree menu"), menus.treeMenu()->actions(), texts);
    AddMenu(QStringLiteral("text menu"), menus.textMenu()->actions(), texts);
    texts.push_back({QStringLiteral("status bar"), window.statusBar()->text(2)});
    checkTranslated(texts);

    // The Move entry while a move is pending and once it has ended.
    f.dialogs().answerMessage(MessageAnswer::Ok);
    // The first command starts the move and its message takes the Ok queued above. The second ends
    // the move, and no answer is queued for it. The entry is read after each, as its text depends
    // on whether a move is pending.
    window.Command(IDM_MOVE);
    checkTranslated({{QStringLiteral("Move pending"), menus.barAction(IDM_MOVE)->text()}});
    window.Command(IDM_MOVE);
    checkTranslated({{QStringLiteral("Move ended"), menus.barAction(IDM_MOVE)->text()}});

    // The size of the text shows whole in its part of the status bar.
    for (QLabel *part : window.statusBar()->findChildren<QLabel *>()) {
        // The label is recognised by its text. Its contents rectangle is used because frame and
        // margins take away from the room for the text.
        if (part->text() == window.statusBar()->text(2))
            QVERIFY(part->fontMetrics().horizontalAdvance(part->text()) <= part->contentsRect().width());
    }
}

void TranslationsTest::questionsAndPrompts()
{
    WindowFixture f;
    MainWindow &window = f.openSmall();
    qv::core::ScriptedDialogs &dialogs = f.dialogs();
    const auto select = [&](int position) { f.outline().select(f.node(position)); };

    // Each question answered so that nothing changes.
    select(1);
    // An answer has to be queued before the command that asks for it, since the command runs the
    // question to its end before it returns.
    dialogs.answerMessage(MessageAnswer::No);
    window.Command(IDM_DELETEITEM);
    // Deletion is asked for a note (position 1) and for a topic (position 0), so that the wording
    // for each kind is collected.
    select(0);
    dialogs.answerMessage(MessageAnswer::No);
    window.Command(IDM_DELETEITEM);
    select(3);
    dialogs.answerMessage(MessageAnswer::No);
    window.Command(IDM_CHANGELEVEL);
    select(2);
    dialogs.answerMessage(MessageAnswer::No);
    window.Command(IDM_CHANGELEVEL);
    dialogs.answerMessage(MessageAnswer::Ok);
    // The Ok leaves a move pending, which is the state in which Move to is then asked and
    // declined.
    window.Command(IDM_MOVE);
    dialogs.answerMessage(MessageAnswer::No);
    window.Command(IDM_MOVETO);
    // A change of the text, so that the file questions are asked.
    window.textBox()->setFocus(Qt::OtherFocusReason);
    QTest::keyClicks(window.textBox(), QStringLiteral("x"));
    // Declining the save leaves the document changed. The Open, close and New commands further
    // down depend on that, as each must ask about the change again.
    dialogs.answerMessage(MessageAnswer::No);
    window.Command(IDM_SAVE);
    // This prompt is accepted, with words the document does not contain, to bring up the report
    // that nothing was found. The prompts after it are cancelled, which is enough to record their
    // texts.
    dialogs.answerPrompt({true, QStringLiteral("nowhere to be found"), false});
    dialogs.answerMessage(MessageAnswer::Ok);
    window.Command(IDM_FIND);
    dialogs.answerPrompt({false, QString(), false});
    window.Command(IDM_TABSPACES);
    dialogs.answerPrompt({false, QString(), false});
    window.Command(IDM_HELPTITLE);
    // The program's own help is not there.
    dialogs.answerMessage(MessageAnswer::Ok);
    window.Command(IDM_HELPAPP);
    dialogs.answerMessage(MessageAnswer::No);
    // No file is chosen, so the changed document stays open and closing the window has something
    // to ask about.
    dialogs.answerFile(std::nullopt);
    window.Command(IDM_OPEN);
    dialogs.answerMessage(MessageAnswer::Cancel);
    window.close();
    QVERIFY(window.isVisible());
    // A new document with its first topic, then a topic added to it.
    dialogs.answerMessage(MessageAnswer::No);
    window.Command(IDM_NEW);
    QApplication::processEvents();
    window.Command(IDM_ADDTOPIC);
    QApplication::processEvents();
    QCOMPARE(dialogs.unanswered(), 0);

    std::vector<Shown> texts;
    // A caption that is an item's title or the words searched for comes from the document or the
    // user. It reads the same in every language and is left out.
    for (const qv::core::MessageRequest &message : dialogs.messages()) {
        texts.push_back({QStringLiteral("message"), message.text});
        // The item-operation questions are captioned with the item's title.
        if (message.caption != QLatin1String("Intro") && message.caption != QLatin1String("First note") &&
            message.caption != QLatin1String("Usage") && message.caption != QLatin1String("nowhere to be found"))
            texts.push_back({QStringLiteral("caption of \"%1\"").arg(message.text), message.caption});
        for (const QString &button : message.buttonTexts)
            texts.push_back({QStringLiteral("button of \"%1\"").arg(message.text), button});
    }
    for (const qv::core::PromptRequest &prompt : dialogs.prompts()) {
        texts.push_back({QStringLiteral("prompt caption"), prompt.caption});
        texts.push_back({QStringLiteral("prompt"), prompt.prompt});
        texts.push_back({QStringLiteral("prompt option"), prompt.optionText});
    }
    for (const qv::core::FileDialogRequest &request : dialogs.fileDialogs()) {
        texts.push_back({QStringLiteral("file dialog caption"), request.caption});
        for (const QString &filter : request.filters)
            texts.push_back({QStringLiteral("file dialog filter"), filter});
    }
    // The new document's first topic and the added one.
    for (int i = 0; i < static_cast<int>(f.outline().preOrder().size()); ++i)
        texts.push_back({QStringLiteral("new title"), f.outline().title(f.node(i))});
    // Two deletions, two level changes, Move and Move to make six; Save, the search report, the
    // missing help, Open, close and New make twelve. A command added above or a question dropped
    // changes this number.
    QCOMPARE(dialogs.messages().size(), size_t{12});
    QVERIFY(dialogs.scriptUsed());
    if (english()) {
        // The first message belongs to the deletion at position 1. Position 0 is by now the first
        // topic of the document that New made, not of the one opened at the start.
        QCOMPARE(dialogs.messages().front().text, QStringLiteral("Ok to delete this note?"));
        QCOMPARE(f.outline().title(f.node(0)), QStringLiteral("First Topic"));
        return;
    }
    checkTranslated(texts);
}

void TranslationsTest::inputBoxes()
{
    WindowFixture f;
    MainWindow &window = f.openSmall();
    // The three prompts as the window asks them.
    f.dialogs().answerPrompt({false, QString(), false});
    // Scripted dialogs show nothing, so the prompts are cancelled just to record their requests.
    // The loop below then builds the real input box from each, with the texts the window really
    // passes.
    window.Command(IDM_HELPTITLE);
    f.dialogs().answerPrompt({false, QString(), false});
    window.Command(IDM_TABSPACES);
    f.dialogs().answerPrompt({false, QString(), false});
    window.Command(IDM_FIND);
    // Makes sure the loop below has all three requests to go through.
    QCOMPARE(f.dialogs().prompts().size(), size_t{3});
    for (const qv::core::PromptRequest &request : f.dialogs().prompts()) {
        InputBoxDialog box(request, request.owner);
        box.show();
        // Sizes are read only once the box is on screen and its layout has been done.
        QVERIFY(QTest::qWaitForWindowExposed(&box));
        if (english()) {
            // The written layout: the check box keeps its 220 pixels.
            if (auto *option = box.findChild<QCheckBox *>())
                QCOMPARE(option->width(), 220);
            continue;
        }
        checkTranslated(TextsOf(&box));
        CheckRoom(&box);
        // A failure inside checkTranslated() or CheckRoom() only leaves that function, so the test
        // has to stop itself before it goes on to the next box.
        if (QTest::currentTestFailed())
            return;
        CheckCaptionRoom(&box);
    }
}

void TranslationsTest::aboutBox()
{
    qv::widgets::RecordingLinkOpener links;
    AboutDialog box(nullptr, links);
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    if (english()) {
        QCOMPARE(box.windowTitle(), QStringLiteral("About Quorvel"));
        QCOMPARE(box.control(AboutDialog::kSubtitleId)->text(), QStringLiteral(" for Windows"));
        // The written text has to keep its written place, given in dialog units. The dialog's own
        // conversion is used because the size in pixels depends on its font.
        QCOMPARE(box.control(AboutDialog::kSubtitleId)->geometry(), box.units().toPixels(QRect(150, 13, 70, 10)));
        return;
    }
    checkTranslated(TextsOf(&box));
    CheckRoom(&box);
    CheckCaptionRoom(&box);
}

void TranslationsTest::viewer()
{
    WindowFixture f;
    const QString file = f.writeDocument(QStringLiteral("viewer.qvl"), SmallOutline());
    // A QPointer turns null if the window is deleted, so the test does not keep a dangling
    // pointer.
    QPointer<qv::viewer::ViewerWindow> viewer = qv::viewer::OpenHelpViewer(f.dialogs(), file, QString(), nullptr);
    QVERIFY(viewer != nullptr);
    QVERIFY(QTest::qWaitForWindowExposed(viewer.data()));
    // The find dialog as the viewer asks for it, and its two reports.
    f.dialogs().answerPrompt({true, QStringLiteral("nowhere to be found"), false});
    f.dialogs().answerMessage(MessageAnswer::Ok);
    viewer->runCommand(qv::viewer::ViewerCommand::IDV_FIND);
    // A file that is not there.
    f.dialogs().answerMessage(MessageAnswer::Ok);
    // Only the message about the missing file matters here, so the returned window is ignored.
    qv::viewer::OpenHelpViewer(f.dialogs(), f.path(QStringLiteral("missing.qvl")), QString(), nullptr);
    QCOMPARE(f.dialogs().unanswered(), 0);

    if (english()) {
        QCOMPARE(viewer->windowTitle(), QStringLiteral("Application Help"));
        QCOMPARE(WrittenAmong(EntriesOf(viewer->treeMenu()), kWrittenViewerTree), kWrittenViewerTree);
        QCOMPARE(viewer->statusBar()->text(0), QStringLiteral("  Right click mouse (or F10) for menu options"));
        viewer->close();
        return;
    }
    std::vector<Shown> texts = TextsOf(viewer.data());
    AddMenu(QStringLiteral("viewer tree menu"), viewer->treeMenu()->actions(), texts);
    AddMenu(QStringLiteral("viewer text menu"), viewer->textMenu()->actions(), texts);
    texts.push_back({QStringLiteral("viewer status bar"), viewer->statusBar()->text(0)});
    for (const qv::core::MessageRequest &message : f.dialogs().messages()) {
        texts.push_back({QStringLiteral("viewer message"), message.text});
        if (message.caption != QLatin1String("nowhere to be found"))
            texts.push_back({QStringLiteral("viewer message caption"), message.caption});
    }
    checkTranslated(texts);

    // The hint shows whole in its part of the status bar.
    bool hintSeen = false;
    // Labels with other texts are skipped, so the flag is needed: without it the loop would pass
    // even if no label showed the hint.
    for (QLabel *part : viewer->statusBar()->findChildren<QLabel *>()) {
        if (part->text() != viewer->statusBar()->text(0))
            continue;
        hintSeen = true;
        QVERIFY(part->fontMetrics().horizontalAdvance(part->text()) <= part->contentsRect().width());
    }
    QVERIFY(hintSeen);

    QCOMPARE(f.dialogs().prompts().size(), size_t{1});
    // The search above was answered by the script and showed no dialog. The recorded request now
    // builds the real one, so its texts and layout can be checked.
    qv::viewer::FindTextDialog find(f.dialogs().prompts().front(), nullptr);
    find.show();
    QVERIFY(QTest::qWaitForWindowExposed(&find));
    checkTranslated(TextsOf(&find));
    CheckRoom(&find);
    CheckCaptionRoom(&find);
    viewer->close();
}

void TranslationsTest::qtDialogs()
{
    // Qt's own dialogs and buttons, as the programs open them: what an
    // English session shows there must not show in the others.
    qv::widgets::QtDialogs dialogs;
    QTemporaryDir folder;
    // The caller's texts are question marks, so that whatever words show up are Qt's own and the
    // comparison below is about those alone.
    const qv::core::MessageRequest question{QStringLiteral("?"), QStringLiteral("?"),
                                            qv::core::MessageButtons::YesNoCancel, qv::core::MessageIcon::Question,
                                            nullptr};
    const qv::core::FileDialogRequest open{QStringLiteral("?"),
                                           {QStringLiteral("? (*.qvl)")},
                                           QStringLiteral("qvl"),
                                           folder.path(),
                                           QString(),
                                           false,
                                           true,
                                           nullptr};
    const std::vector<std::pair<QString, std::function<void()>>> cases = {
        {QStringLiteral("message box"), [&] { dialogs.message(question); }},
        {QStringLiteral("open dialog"), [&] { dialogs.openFileName(open); }},
        {QStringLiteral("save dialog"), [&] { dialogs.saveFileName(open); }},
    };
    // Each dialog is opened twice, once translated and once without translations, and no text of
    // the second may appear in the first. An English session opens it once and only checks that it
    // shows texts.
    for (const auto &[what, run] : cases) {
        const std::vector<Shown> translated = TextsOfModal(run);
        QVERIFY2(!translated.empty(), qPrintable(what));
        if (english())
            continue;
        // The translations must be gone before the dialog opens again, as it takes its texts when
        // it is built. They are put back before the checks, because the next case starts with a
        // translated dialog.
        m_translations.reset();
        const std::vector<Shown> written = TextsOfModal(run);
        QFETCH_GLOBAL(QStringList, languages);
        m_translations = std::make_unique<qv::core::Translations>(languages);
        QVERIFY2(!written.empty(), qPrintable(what));
        for (const Shown &english : written) {
            // The filter text has letters in its pattern, so SameInEveryLanguage() does not let it
            // pass and it is skipped by its beginning.
            if (SameInEveryLanguage(english.text) || english.text == QLatin1String("?") ||
                english.text.startsWith(QLatin1String("? (")))
                continue;
            // Every English text is compared with every translated one and not by position, since
            // the two dialogs need not list their widgets alike.
            for (const Shown &shown : translated) {
                QVERIFY2(
                    shown.text != english.text,
                    qPrintable(
                        QStringLiteral("the %1 shows the English \"%2\" (%3)").arg(what, english.text, english.where)));
            }
        }
    }
}

void TranslationsTest::longerTranslationsGetRoom()
{
    LongTranslator translator;
    // Qt asks the translator installed last first, so these long texts win over the session's
    // language. It has to be installed before the dialogs are built, and it is declared first so
    // that it outlives them.
    QCoreApplication::installTranslator(&translator);
    qv::widgets::RecordingLinkOpener links;
    AboutDialog about(nullptr, links);
    about.show();
    QVERIFY(QTest::qWaitForWindowExposed(&about));
    CheckRoom(&about);

    WindowFixture f;
    MainWindow &window = f.openSmall();
    f.dialogs().answerPrompt({false, QString(), false});
    window.Command(IDM_TABSPACES);
    QCOMPARE(f.dialogs().prompts().size(), size_t{1});
    InputBoxDialog box(f.dialogs().prompts().front(), nullptr);
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    CheckRoom(&box);
    CheckCaptionRoom(&box);

    // The request is put together here without a viewer, in the contexts the map knows.
    // translate() has to run while the long translator is installed, or the texts would come out
    // at normal length.
    const qv::core::PromptRequest request{QCoreApplication::translate("ViewerFind", "Text to Find"),
                                          QCoreApplication::translate("ViewerFind", "Enter text: "), QString(),
                                          QCoreApplication::translate("ViewerFind", "Whole word"), nullptr};
    qv::viewer::FindTextDialog find(request, nullptr);
    find.show();
    QVERIFY(QTest::qWaitForWindowExposed(&find));
    CheckRoom(&find);
    // A check that fails earlier returns without reaching this line; the translator's destructor
    // then takes it out of the application.
    QCoreApplication::removeTranslator(&translator);
}

// The class is declared in a source file, so the code moc generates for its slots has to be
// included at the end, after the class.
QTEST_MAIN(TranslationsTest)
#include "translations_test.moc"
