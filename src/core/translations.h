// SPDX-License-Identifier: MIT
// The interface in the user's language: the programs' own translation and
// Qt's (for its standard dialogs and buttons), chosen from the locale as
// gettext chooses a message catalogue. English, or a language without a
// translation, leaves every text exactly as the program writes it.
#pragma once

#include <QString>
#include <QStringList>
#include <QTranslator>

#include <functional>
#include <memory>

class QCoreApplication;

namespace qv::core {

// The languages the user reads messages in, best first. LC_ALL, else
// LC_MESSAGES, else LANG names the messages' locale; in the C or POSIX
// locale, or with none set, the list is empty (the program's own texts).
// Otherwise LANGUAGE, a colon-separated list, comes first, then the
// locale's own language. environment(name) reads one variable.
QStringList MessageLanguages(const std::function<QString(const char *)> &environment);
// The same from the process's environment.
QStringList MessageLanguages();

// Loads the translations for the first of the languages that has one and
// installs them into the running application for the object's lifetime.
// An English language ends the search: the texts stay as written. Needs an
// application object.
class Translations final
{
public:
    explicit Translations(const QStringList &languages = MessageLanguages());
    ~Translations();
    Translations(const Translations &) = delete;
    Translations &operator=(const Translations &) = delete;

    // The language whose translation is installed ("de", "fr_CA"), or empty.
    QString language() const { return m_language; }

    // Where the programs' compiled translations are kept (a resource).
    static QString Folder();

private:
    QTranslator m_program;
    QTranslator m_qt;
    QString m_language;
    bool m_qtInstalled = false;
};

// For the texts a program writes before it has an application object
// (--help, --version, a mistake on its command line): a core application of
// its own with the translations installed, for the object's lifetime. Does
// nothing where an application object already runs; that one installs its
// own translations.
class EarlyTranslations final
{
public:
    EarlyTranslations();
    ~EarlyTranslations();
    EarlyTranslations(const EarlyTranslations &) = delete;
    EarlyTranslations &operator=(const EarlyTranslations &) = delete;

private:
    std::unique_ptr<QCoreApplication> m_application;
    std::unique_ptr<Translations> m_translations;
};

} // namespace qv::core
