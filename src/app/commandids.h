// SPDX-License-Identifier: MIT
// The command identifiers of the main window: menu items, context menus,
// keyboard shortcuts and the commands the handlers send themselves. The
// numbers are the ones the menu items carry as their data.
#pragma once

namespace qv::app {

enum class CommandId : int {
    // The end of an in-place title edit: IDOK (Enter) keeps the typed title,
    // IDCANCEL (Find cancel) drops it, or hides a shown match.
    IDOK = 1,
    IDCANCEL = 2,

    IDM_NEW = 301,
    IDM_OPEN = 302,
    IDM_SAVE = 303,
    IDM_SAVEAS = 304,
    IDM_HELPTITLE = 305,
    IDM_EXIT = 306,
    IDM_RECENT1 = 307, // recent-file entries 1..4 are 307..310
    IDM_RECENT4 = 310,
    IDM_UNICODE = 311, // the document's code page: Unicode (UTF-8) or the locale's

    IDM_ADDTOPIC = 401,
    IDM_ADDNOTE = 402,
    IDM_RENAME = 403,
    IDM_CHANGELEVEL = 404,
    IDM_MOVE = 405,
    IDM_MOVETO = 406,
    IDM_DELETEITEM = 407,
    IDM_PRINTITEM = 408,
    IDM_EXPANDALL = 409,
    IDM_COLLAPSEALL = 410,
    // The document's history, at the end of the Item menu.
    IDM_UNDOSTEP = 411,
    IDM_REDOSTEP = 412,

    IDM_UNDO = 501,
    IDM_CUT = 502,
    IDM_COPY = 503,
    IDM_PASTE = 504,
    IDM_DELETE = 505,
    IDM_SELECTALL = 506,
    IDM_TAB = 507,
    IDM_TABSPACES = 521,
    IDM_WORDWRAP = 522,

    IDM_FIND = 601,
    IDM_FINDNEXT = 602,
    IDM_FINDPREV = 603,
    IDM_FINDCANCEL = 604,
    IDM_SWITCHFOCUS = 605,

    IDM_HELPAPP = 701,
    IDM_RUNHELP = 702,
    IDM_ABOUT = 703,
};

// The command of recent-file entry n, 1..4.
constexpr CommandId RecentFileCommand(int n)
{
    return static_cast<CommandId>(static_cast<int>(CommandId::IDM_RECENT1) + n - 1);
}

// The recent-file entry 1..4 a command opens, or 0 for any other command.
constexpr int RecentFileEntry(CommandId id)
{
    const int n = static_cast<int>(id) - static_cast<int>(CommandId::IDM_RECENT1) + 1;
    return id >= CommandId::IDM_RECENT1 && id <= CommandId::IDM_RECENT4 ? n : 0;
}

// Where a command came from. IDOK and IDCANCEL act on a title edit only when
// they do not come from a keyboard shortcut.
enum class CommandOrigin { Menu, ContextMenu, Shortcut, Program };

} // namespace qv::app
