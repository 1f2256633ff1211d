// SPDX-License-Identifier: MIT
#include "translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>

namespace qv::core {

namespace {

// The code set and modifier are cut off before the comparison, so "C.UTF-8" is as plain as "C". An
// empty name, left when no variable is set, counts as plain too.
bool IsPlainLocale(const QString &name)
{
    const QString base = name.section(QLatin1Char('.'), 0, 0).section(QLatin1Char('@'), 0, 0);
    return base.isEmpty() || base == QLatin1String("C") || base == QLatin1String("POSIX");
}

// "de_DE.UTF-8" -> "de_DE"; the code set and modifier say nothing of the
// language.
QString LanguagePart(const QString &name)
{
    return name.section(QLatin1Char('.'), 0, 0).section(QLatin1Char('@'), 0, 0);
}

} // namespace

QStringList MessageLanguages(const std::function<QString(const char *)> &environment)
{
    QString locale;
    for (const char *variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        locale = environment(variable);
        // An empty variable counts as unset: with LC_ALL and LC_MESSAGES empty and LANG
        // "de_DE.UTF-8", LANG decides.
        if (!locale.isEmpty())
            break;
    }
    // Returns before LANGUAGE is read, so that variable has no effect in a plain locale.
    if (IsPlainLocale(locale))
        return {};
    QStringList languages;
    for (const QString &entry : environment("LANGUAGE").split(QLatin1Char(':'), Qt::SkipEmptyParts)) {
        const QString language = LanguagePart(entry);
        // Duplicates are compared after the cut: "de:en:de" under de_DE.UTF-8 gives de, en, de_DE,
        // as de and de_DE are different strings.
        if (!language.isEmpty() && !languages.contains(language))
            languages << language;
    }
    const QString own = LanguagePart(locale);
    if (!languages.contains(own))
        languages << own;
    return languages;
}

QStringList MessageLanguages()
{
    return MessageLanguages([](const char *name) { return qEnvironmentVariable(name); });
}

QString Translations::Folder()
{
    return QStringLiteral(":/i18n");
}

Translations::Translations(const QStringList &languages)
{
    for (const QString &language : languages) {
        const QLocale locale(language);
        if (locale.language() == QLocale::English)
            return;
        // QLocale turns a name it does not know into the C locale; that is skipped like a language
        // without a translation, and the next in the list gets its turn.
        if (locale.language() == QLocale::C ||
            !m_program.load(locale, QStringLiteral("quorvel"), QStringLiteral("_"), Folder()))
            continue;
        // Set only once a translation has loaded; the destructor takes a non-empty value as the
        // sign that m_program was installed.
        m_language = language;
        QCoreApplication::installTranslator(&m_program);
        // Qt's own texts (the standard buttons, the file and print dialogs)
        // in the same language, where Debian's Qt translations are installed.
        if (m_qt.load(locale, QStringLiteral("qtbase"), QStringLiteral("_"),
                      QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
            m_qtInstalled = QCoreApplication::installTranslator(&m_qt);
        return;
    }
}

Translations::~Translations()
{
    // Once the application object is gone there is nothing left to remove the translators from.
    if (QCoreApplication::instance() == nullptr)
        return;
    if (!m_language.isEmpty())
        QCoreApplication::removeTranslator(&m_program);
    if (m_qtInstalled)
        QCoreApplication::removeTranslator(&m_qt);
}

EarlyTranslations::EarlyTranslations()
{
    if (QCoreApplication::instance() != nullptr)
        return;
    // QCoreApplication keeps referring to argc and argv, so they are static and outlive it.
    static int argc = 1;
    static char name[] = "quorvel";
    static char *argv[] = {name, nullptr};
    m_application = std::make_unique<QCoreApplication>(argc, argv);
    m_translations = std::make_unique<Translations>();
}

// The translations go before the application they are installed in.
EarlyTranslations::~EarlyTranslations()
{
    m_translations.reset();
}

} // namespace qv::core
