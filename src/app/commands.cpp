// SPDX-License-Identifier: MIT
// The one dispatch of the main window's commands, whether they come from
// the menu bar, a context menu, a shortcut or the program itself.
#include "app/aboutbox.h"
#include "app/editoraids.h"
#include "app/encodingchoice.h"
#include "app/filecommands.h"
#include "app/itemoperations.h"
#include "app/search.h"
#include "app/mainwindow.h"
#include "app/selection.h"
#include "app/titleediting.h"

namespace qv::app {

// Passes each command to the object that carries it out, after announcing it with commandReceived,
// so the signal goes out before any effect and even when nothing follows. Recent-file entries are
// a range of ids and are picked out first; the rest go through the switch. The origin matters only
// to IDOK and IDCANCEL, which pass it on; for the others a menu click and a shortcut are the same.
void MainWindow::Command(CommandId id, CommandOrigin origin)
{
    emit commandReceived(id);

    // 0 stands for any other command: id 308 gives 308 - 307 + 1 = 2, the second entry, while 311
    // lies past IDM_RECENT4 and gives 0.
    if (const int entry = RecentFileEntry(id); entry != 0) {
        m_fileCommands->OpenRecent(entry);
        return;
    }

    // All four are dereferenced for any id that gets this far, so they must exist even for a
    // command such as IDM_ABOUT that uses none of them.
    ItemOperations &items = *m_itemOperations;
    FileCommands &files = *m_fileCommands;
    EditorAids &editor = *m_editorAids;
    Search &search = *m_search;
    using enum CommandId;
    switch (id) {
    case IDOK: m_titleEditing->Ok(origin); break;
    case IDCANCEL: m_titleEditing->Cancel(origin); break;

    case IDM_NEW: files.New(); break;
    case IDM_OPEN: files.Open(); break;
    case IDM_SAVE: files.Save(); break;
    case IDM_SAVEAS: files.SaveAs(); break;
    case IDM_HELPTITLE: files.HelpTitle(); break;
    case IDM_UNICODE: m_encoding->ToggleUnicode(); break;
    case IDM_EXIT: files.Exit(); break;

    case IDM_ADDTOPIC: items.AddTopic(); break;
    case IDM_ADDNOTE: items.AddNote(); break;
    case IDM_RENAME: items.Rename(); break;
    case IDM_CHANGELEVEL: items.ChangeLevel(); break;
    case IDM_MOVE: items.Move(); break;
    case IDM_MOVETO: items.MoveTo(); break;
    case IDM_DELETEITEM: items.DeleteItem(); break;
    case IDM_PRINTITEM: items.PrintItem(); break;
    case IDM_EXPANDALL: items.ExpandAll(); break;
    case IDM_COLLAPSEALL: items.CollapseAll(); break;
    case IDM_UNDOSTEP: items.UndoStep(); break;
    case IDM_REDOSTEP: items.RedoStep(); break;

    case IDM_UNDO: editor.Undo(); break;
    case IDM_CUT: editor.Cut(); break;
    case IDM_COPY: editor.Copy(); break;
    case IDM_PASTE: editor.Paste(); break;
    case IDM_DELETE: editor.Delete(); break;
    case IDM_SELECTALL: editor.SelectAll(); break;
    case IDM_TAB: editor.Tab(); break;
    case IDM_TABSPACES: editor.TabSpaces(); break;
    case IDM_WORDWRAP: editor.WordWrap(); break;
    case IDM_FIND: search.Find(); break;
    case IDM_FINDNEXT: search.FindNext(); break;
    case IDM_FINDPREV: search.FindPrev(); break;
    // Escape in the accelerator table arrives here, not at IDCANCEL.
    case IDM_FINDCANCEL: search.FindCancel(); break;

    case IDM_SWITCHFOCUS: m_selection->SwitchFocus(); break;

    case IDM_HELPAPP: files.HelpApp(); break;
    case IDM_RUNHELP: files.RunHelp(); break;
    case IDM_ABOUT: m_aboutBox->Show(); break;

    default: break; // the recent-file entries, handled above
    }
}

} // namespace qv::app
