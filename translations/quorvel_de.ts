<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de">
<context>
    <name>AboutBox</name>
    <message>
        <source> for Windows</source>
        <extracomment>Follows the program&apos;s name in the About box; keep the leading blank.</extracomment>
        <translation> für Windows</translation>
    </message>
    <message>
        <source>Version %1
by %2</source>
        <extracomment>%1 is the version number, %2 the maker&apos;s name.</extracomment>
        <translation>Version %1
von %2</translation>
    </message>
    <message>
        <source>About Quorvel</source>
        <translation>Über Quorvel</translation>
    </message>
</context>
<context>
    <name>AtomicWrite</name>
    <message>
        <source>the file was not changed</source>
        <translation>die Datei wurde nicht verändert</translation>
    </message>
    <message>
        <source>nothing was written</source>
        <translation>es wurde nichts geschrieben</translation>
    </message>
    <message>
        <source>the contents could not be laid out</source>
        <translation>der Inhalt konnte nicht aufbereitet werden</translation>
    </message>
    <message>
        <source>the folder %1 does not allow the backup copy that a save in place makes first (%2)</source>
        <translation>der Ordner %1 lässt die Sicherungskopie nicht zu, die ein Speichern an Ort und Stelle zuerst anlegt (%2)</translation>
    </message>
    <message>
        <source>the backup copy cannot be written (%1)</source>
        <translation>die Sicherungskopie kann nicht geschrieben werden (%1)</translation>
    </message>
    <message>
        <source>its old contents are kept in %1</source>
        <translation>ihr bisheriger Inhalt bleibt in %1 erhalten</translation>
    </message>
    <message>
        <source>is a folder</source>
        <translation>ist ein Ordner</translation>
    </message>
    <message>
        <source>not a regular file (%1)</source>
        <translation>keine gewöhnliche Datei (%1)</translation>
    </message>
    <message>
        <source>the folder %1 does not allow the temporary file that a save writes first (%2)</source>
        <translation>der Ordner %1 lässt die temporäre Datei nicht zu, die ein Speichern zuerst schreibt (%2)</translation>
    </message>
    <message>
        <source>the folder %1 does not allow a new file (%2)</source>
        <translation>der Ordner %1 lässt keine neue Datei zu (%2)</translation>
    </message>
    <message>
        <source>%1 may be incomplete: a save of it did not finish. The complete earlier version was kept as %2.</source>
        <translation>%1 ist womöglich unvollständig: Ein Speichervorgang wurde nicht abgeschlossen. Die vollständige frühere Fassung wurde als %2 aufbewahrt.</translation>
    </message>
</context>
<context>
    <name>DocumentSession</name>
    <message>
        <source>Open help file</source>
        <translation>Hilfedatei öffnen</translation>
    </message>
    <message>
        <source>First Topic</source>
        <extracomment>The title of a new document&apos;s one topic, until the user types another.</extracomment>
        <translation>Erstes Thema</translation>
    </message>
    <message>
        <source>Save file</source>
        <translation>Datei speichern</translation>
    </message>
    <message>
        <source>The document is saved, but the list of recent files could not be written: it is lost when Quorvel closes.

%1</source>
        <extracomment>%1 says why the settings file could not be written.</extracomment>
        <translation>Das Dokument ist gespeichert, aber die Liste der zuletzt verwendeten Dateien konnte nicht geschrieben werden: Sie geht verloren, wenn Quorvel beendet wird.

%1</translation>
    </message>
    <message>
        <source>Recent files</source>
        <translation>Zuletzt verwendete Dateien</translation>
    </message>
    <message>
        <source>Open the earlier version instead? It opens as a changed document; the file is replaced only when you save it.</source>
        <translation>Stattdessen die frühere Fassung öffnen? Sie wird als geändertes Dokument geöffnet; die Datei wird erst ersetzt, wenn Sie speichern.</translation>
    </message>
    <message>
        <source>Interrupted save</source>
        <translation>Unterbrochenes Speichern</translation>
    </message>
    <message>
        <source>Open the &amp;earlier version</source>
        <translation>&amp;Frühere Fassung öffnen</translation>
    </message>
    <message>
        <source>Open the &amp;file as it is</source>
        <translation>Datei &amp;unverändert öffnen</translation>
    </message>
</context>
<context>
    <name>EditorAids</name>
    <message>
        <source>Enter tab spaces:</source>
        <translation>Tabulatorweite eingeben:</translation>
    </message>
    <message>
        <source>Tab spaces</source>
        <translation>Tabulatorweite</translation>
    </message>
</context>
<context>
    <name>FileCommands</name>
    <message>
        <source>Save current file?</source>
        <translation>Aktuelle Datei speichern?</translation>
    </message>
    <message>
        <source>Current File Changed</source>
        <translation>Aktuelle Datei geändert</translation>
    </message>
    <message>
        <source>Save file now?</source>
        <translation>Datei jetzt speichern?</translation>
    </message>
    <message>
        <source>Save File</source>
        <translation>Datei speichern</translation>
    </message>
    <message>
        <source>This file has changed... save it before quiting?</source>
        <translation>Diese Datei wurde geändert … vor dem Beenden speichern?</translation>
    </message>
    <message>
        <source>Save this new file now?</source>
        <translation>Diese neue Datei jetzt speichern?</translation>
    </message>
    <message>
        <source>Quit Program</source>
        <translation>Programm beenden</translation>
    </message>
    <message>
        <source>File not found</source>
        <translation>Datei nicht gefunden</translation>
    </message>
    <message>
        <source>Open File</source>
        <translation>Datei öffnen</translation>
    </message>
    <message>
        <source>%1 has been changed by another program since Quorvel read it.

Overwrite it with this document, or save this document under another name?</source>
        <extracomment>%1 is the document&apos;s path.</extracomment>
        <translation>%1 wurde von einem anderen Programm geändert, seit Quorvel die Datei gelesen hat.

Mit diesem Dokument überschreiben oder dieses Dokument unter einem anderen Namen speichern?</translation>
    </message>
    <message>
        <source>File changed</source>
        <translation>Datei geändert</translation>
    </message>
    <message>
        <source>&amp;Overwrite</source>
        <extracomment>A button; &amp; marks its key.</extracomment>
        <translation>&amp;Überschreiben</translation>
    </message>
    <message>
        <source>&amp;Save as...</source>
        <translation>&amp;Speichern unter …</translation>
    </message>
    <message>
        <source>Title:</source>
        <translation>Titel:</translation>
    </message>
    <message>
        <source>Title for created help file   </source>
        <extracomment>The caption ends in three blanks.</extracomment>
        <translation>Titel der erstellten Hilfedatei</translation>
    </message>
    <message>
        <source>Applicaton help file</source>
        <extracomment>The help viewer&apos;s caption for the program&apos;s own help.</extracomment>
        <translation>Hilfedatei des Programms</translation>
    </message>
    <message>
        <source>Quorvel (.qvl) (*.qvl)</source>
        <extracomment>A file type of the Open dialog: its name, then the pattern in brackets, which must stay.</extracomment>
        <translation>Quorvel (.qvl) (*.qvl)</translation>
    </message>
    <message>
        <source>All Files (*.*) (*)</source>
        <translation>Alle Dateien (*.*) (*)</translation>
    </message>
    <message>
        <source>Quorvel (*.qvl)</source>
        <extracomment>A file type of the Save File dialog: its name, then the pattern in brackets, which must stay.</extracomment>
        <translation>Quorvel (*.qvl)</translation>
    </message>
    <message>
        <source>All Files (*)</source>
        <translation>Alle Dateien (*)</translation>
    </message>
</context>
<context>
    <name>Files</name>
    <message>
        <source>a folder</source>
        <translation>ein Ordner</translation>
    </message>
    <message>
        <source>a named pipe</source>
        <translation>eine benannte Pipe</translation>
    </message>
    <message>
        <source>a device</source>
        <translation>ein Gerät</translation>
    </message>
    <message>
        <source>a socket</source>
        <translation>ein Socket</translation>
    </message>
    <message>
        <source>a special file</source>
        <translation>eine Spezialdatei</translation>
    </message>
</context>
<context>
    <name>HelpFile</name>
    <message>
        <source>Cannot open... no items</source>
        <translation>Öffnen nicht möglich … keine Einträge</translation>
    </message>
    <message>
        <source>%1: the file is damaged (its item count is too large)</source>
        <extracomment>%1 is the file&apos;s path.</extracomment>
        <translation>%1: Die Datei ist beschädigt (die Anzahl ihrer Einträge ist zu groß)</translation>
    </message>
    <message>
        <source>%1: no such file</source>
        <translation>%1: Datei nicht vorhanden</translation>
    </message>
    <message>
        <source>%1: not a regular file</source>
        <extracomment>%1 is the file&apos;s path, %2 what it is instead (a folder, a named pipe).</extracomment>
        <translation>%1: keine gewöhnliche Datei</translation>
    </message>
    <message>
        <source>%1: not a regular file (%2)</source>
        <translation>%1: keine gewöhnliche Datei (%2)</translation>
    </message>
    <message>
        <source>%1: the file cannot be read</source>
        <translation>%1: Die Datei kann nicht gelesen werden</translation>
    </message>
    <message>
        <source>The text of item %1 is longer than %2 bytes and cannot be saved</source>
        <extracomment>%1 is the item&apos;s number, %2 the largest size in bytes.</extracomment>
        <translation>Der Text von Eintrag %1 ist länger als %2 Bytes und kann nicht gespeichert werden</translation>
    </message>
    <message>
        <source>The title of item %1 is longer than %2 bytes and cannot be saved</source>
        <translation>Der Titel von Eintrag %1 ist länger als %2 Bytes und kann nicht gespeichert werden</translation>
    </message>
    <message>
        <source>The help title is longer than %1 bytes and cannot be saved</source>
        <translation>Der Hilfetitel ist länger als %1 Bytes und kann nicht gespeichert werden</translation>
    </message>
</context>
<context>
    <name>InputBox</name>
    <message>
        <source>Turn off word wrap to preserve columns</source>
        <translation>Zeilenumbruch ausschalten, damit Spalten erhalten bleiben</translation>
    </message>
    <message>
        <source>Whole word</source>
        <translation>Ganzes Wort</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>ItemOperations</name>
    <message>
        <source>Select where this item is to be moved
and click the &apos;MoveTo&apos; menu item</source>
        <extracomment>&apos;MoveTo&apos; names the Move to menu entry.</extracomment>
        <translation>Wählen Sie aus, wohin dieser Eintrag verschoben werden soll,
und klicken Sie dann auf den Menüeintrag „Verschieben nach“.</translation>
    </message>
    <message>
        <source>Move item now?</source>
        <translation>Eintrag jetzt verschieben?</translation>
    </message>
    <message>
        <source>Add Topic</source>
        <extracomment>The title a new topic gets until the user types one.</extracomment>
        <translation>Neues Thema</translation>
    </message>
    <message>
        <source>Add Note</source>
        <translation>Neue Notiz</translation>
    </message>
    <message>
        <source>Change this topic with all of its notes 
to notes under the topic &apos;%1&apos;?</source>
        <extracomment>%1 is the title of the topic before it.</extracomment>
        <translation>Dieses Thema mit allen seinen Notizen
zu Notizen unter dem Thema „%1“ machen?</translation>
    </message>
    <message>
        <source>Change this item to a topic following &apos;%1&apos;?</source>
        <extracomment>%1 is the title of the note&apos;s topic.</extracomment>
        <translation>Diesen Eintrag zu einem Thema nach „%1“ machen?</translation>
    </message>
    <message>
        <source>Ok to delete this note?</source>
        <translation>Diese Notiz löschen?</translation>
    </message>
    <message>
        <source>Ok to delete this topic and all of its notes?</source>
        <translation>Dieses Thema und alle seine Notizen löschen?</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>Application to Create a Help File</source>
        <translation>Programm zum Erstellen einer Hilfedatei</translation>
    </message>
</context>
<context>
    <name>Menus</name>
    <message>
        <source>File</source>
        <translation>Datei</translation>
    </message>
    <message>
        <source>New</source>
        <translation>Neu</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Öffnen</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Speichern</translation>
    </message>
    <message>
        <source>SaveAs</source>
        <extracomment>File menu: save under another name.</extracomment>
        <translation>Speichern unter</translation>
    </message>
    <message>
        <source>Help title</source>
        <extracomment>File menu: asks for the title of the help file being written.</extracomment>
        <translation>Hilfetitel</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Beenden</translation>
    </message>
    <message>
        <source>Item</source>
        <translation>Eintrag</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>Bearbeiten</translation>
    </message>
    <message>
        <source>Undo	CTRL+Z</source>
        <extracomment>The text after the tab is the key shown at the entry&apos;s right.</extracomment>
        <translation>Rückgängig	Strg+Z</translation>
    </message>
    <message>
        <source>Cut	CTRL+X</source>
        <translation>Ausschneiden	Strg+X</translation>
    </message>
    <message>
        <source>Copy	CTRL+C</source>
        <translation>Kopieren	Strg+C</translation>
    </message>
    <message>
        <source>Paste	CTRL+V</source>
        <translation>Einfügen	Strg+V</translation>
    </message>
    <message>
        <source>Select all	CTRL+A</source>
        <translation>Alles auswählen	Strg+A</translation>
    </message>
    <message>
        <source>Tab Spaces</source>
        <translation>Tabulatorweite</translation>
    </message>
    <message>
        <source>Word wrap</source>
        <translation>Zeilenumbruch</translation>
    </message>
    <message>
        <source>Search</source>
        <translation>Suchen</translation>
    </message>
    <message>
        <source>Find	CTRL+F</source>
        <translation>Suchen	Strg+F</translation>
    </message>
    <message>
        <source>Find next	F3</source>
        <translation>Weitersuchen	F3</translation>
    </message>
    <message>
        <source>Find prev	SHFT+F3</source>
        <extracomment>Find the previous occurrence; the key is Shift+F3.</extracomment>
        <translation>Rückwärts suchen	Umschalt+F3</translation>
    </message>
    <message>
        <source>Find cancel	Escape</source>
        <translation>Suche abbrechen	Esc</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Hilfe</translation>
    </message>
    <message>
        <source>Help for this App	F1</source>
        <extracomment>Opens the program&apos;s own help.</extracomment>
        <translation>Hilfe zu diesem Programm	F1</translation>
    </message>
    <message>
        <source>Run created Help	F5</source>
        <extracomment>Shows the help file being written in the help viewer.</extracomment>
        <translation>Erstellte Hilfe anzeigen	F5</translation>
    </message>
    <message>
        <source>About</source>
        <translation>Über</translation>
    </message>
    <message>
        <source>Undo</source>
        <translation>Rückgängig</translation>
    </message>
    <message>
        <source>Cut</source>
        <translation>Ausschneiden</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Kopieren</translation>
    </message>
    <message>
        <source>Paste</source>
        <translation>Einfügen</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Löschen</translation>
    </message>
    <message>
        <source>Select All</source>
        <translation>Alles auswählen</translation>
    </message>
    <message>
        <source>Add Topic</source>
        <translation>Thema hinzufügen</translation>
    </message>
    <message>
        <source>Add Note</source>
        <translation>Notiz hinzufügen</translation>
    </message>
    <message>
        <source>Change Level</source>
        <extracomment>Turns a topic into a note or a note into a topic.</extracomment>
        <translation>Ebene wechseln</translation>
    </message>
    <message>
        <source>Move</source>
        <extracomment>First step of moving an item: marks the item to move.</extracomment>
        <translation>Verschieben</translation>
    </message>
    <message>
        <source>Move to</source>
        <extracomment>Second step of moving an item: moves it after the selected one.</extracomment>
        <translation>Verschieben nach</translation>
    </message>
    <message>
        <source>Rename</source>
        <translation>Umbenennen</translation>
    </message>
    <message>
        <source>Delete item</source>
        <translation>Eintrag löschen</translation>
    </message>
    <message>
        <source>Print item</source>
        <translation>Eintrag drucken</translation>
    </message>
    <message>
        <source>Expand all</source>
        <translation>Alle aufklappen</translation>
    </message>
    <message>
        <source>Collapse all</source>
        <translation>Alle zuklappen</translation>
    </message>
    <message>
        <source>Cancel move</source>
        <translation>Verschieben abbrechen</translation>
    </message>
    <message>
        <source>move</source>
        <extracomment>The Move entry again once a move has ended (written in lower case in English).</extracomment>
        <translation>Verschieben</translation>
    </message>
</context>
<context>
    <name>Pane</name>
    <message>
        <source>Outline</source>
        <extracomment>What a screen reader calls the tree of topics and notes.</extracomment>
        <translation>Gliederung</translation>
    </message>
    <message>
        <source>Item text</source>
        <extracomment>What a screen reader calls the text box with the item&apos;s text.</extracomment>
        <translation>Text des Eintrags</translation>
    </message>
    <message>
        <source>Splitter</source>
        <extracomment>What a screen reader calls the strip between the tree and the text.</extracomment>
        <translation>Trennleiste</translation>
    </message>
    <message>
        <source>Status bar</source>
        <translation>Statusleiste</translation>
    </message>
</context>
<context>
    <name>PrintLayout</name>
    <message>
        <source>Page %1</source>
        <extracomment>The label at the top right of every printed page; %1 is the page number.</extracomment>
        <translation>Seite %1</translation>
    </message>
</context>
<context>
    <name>Printing</name>
    <message>
        <source>Document printing error</source>
        <translation>Fehler beim Drucken des Dokuments</translation>
    </message>
    <message>
        <source>Page printing error</source>
        <translation>Fehler beim Drucken der Seite</translation>
    </message>
    <message>
        <source>Printer Error</source>
        <translation>Druckerfehler</translation>
    </message>
</context>
<context>
    <name>ProgramOptions</name>
    <message>
        <source>Show this help and exit.</source>
        <translation>Diese Hilfe anzeigen und beenden.</translation>
    </message>
    <message>
        <source>Show the program&apos;s version and exit.</source>
        <translation>Die Version des Programms anzeigen und beenden.</translation>
    </message>
    <message>
        <source>%1: %2
Try &apos;%1 --help&apos; for more information.
</source>
        <extracomment>%1 is the program&apos;s name, %2 the mistake; the command in quotes stays as it is.</extracomment>
        <translation>%1: %2
„%1 --help“ zeigt weitere Informationen.
</translation>
    </message>
    <message>
        <source>Usage: %1 %2</source>
        <extracomment>The help&apos;s first line: %1 is the program&apos;s name, %2 what follows it (&quot;[options] FILE&quot;).</extracomment>
        <translation>Aufruf: %1 %2</translation>
    </message>
</context>
<context>
    <name>Search</name>
    <message>
        <source>None found</source>
        <translation>Nichts gefunden</translation>
    </message>
    <message>
        <source>No more found</source>
        <translation>Keine weiteren Fundstellen</translation>
    </message>
    <message>
        <source>Find:</source>
        <translation>Suchen:</translation>
    </message>
    <message>
        <source>Text to Find</source>
        <translation>Suchtext</translation>
    </message>
</context>
<context>
    <name>Selection</name>
    <message>
        <source>Size:  %1</source>
        <extracomment>The status bar&apos;s size of the item&apos;s text in bytes; two blanks before the number.</extracomment>
        <translation>Größe:  %1</translation>
    </message>
</context>
<context>
    <name>Settings</name>
    <message>
        <source>no folder for the settings file</source>
        <translation>kein Ordner für die Einstellungsdatei</translation>
    </message>
</context>
<context>
    <name>ViewerFind</name>
    <message>
        <source>Ok</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Text to Find</source>
        <translation>Suchtext</translation>
    </message>
    <message>
        <source>Enter text: </source>
        <extracomment>The find dialog&apos;s prompt; keep the blank at its end.</extracomment>
        <translation>Suchtext: </translation>
    </message>
    <message>
        <source>Whole word</source>
        <translation>Ganzes Wort</translation>
    </message>
    <message>
        <source>None found</source>
        <translation>Nichts gefunden</translation>
    </message>
    <message>
        <source>No more found</source>
        <translation>Keine weiteren Fundstellen</translation>
    </message>
</context>
<context>
    <name>ViewerMenus</name>
    <message>
        <source>Find text	CTRL+F</source>
        <extracomment>The text after the tab is the key shown at the entry&apos;s right.</extracomment>
        <translation>Text suchen	Strg+F</translation>
    </message>
    <message>
        <source>Next	F3</source>
        <extracomment>Find the next occurrence.</extracomment>
        <translation>Nächste Fundstelle	F3</translation>
    </message>
    <message>
        <source>Prev	SHFT+F3</source>
        <extracomment>Find the previous occurrence; the key is Shift+F3.</extracomment>
        <translation>Vorige Fundstelle	Umschalt+F3</translation>
    </message>
    <message>
        <source>Find cancel	Escape</source>
        <translation>Suche abbrechen	Esc</translation>
    </message>
    <message>
        <source>Expand topics</source>
        <translation>Themen aufklappen</translation>
    </message>
    <message>
        <source>Collapse topics</source>
        <translation>Themen zuklappen</translation>
    </message>
    <message>
        <source>Print text	CTRL+P</source>
        <translation>Text drucken	Strg+P</translation>
    </message>
    <message>
        <source>Print item	CTRL+P</source>
        <translation>Eintrag drucken	Strg+P</translation>
    </message>
</context>
<context>
    <name>ViewerWindow</name>
    <message>
        <source>No help available</source>
        <translation>Keine Hilfe verfügbar</translation>
    </message>
    <message>
        <source>Help File</source>
        <translation>Hilfedatei</translation>
    </message>
    <message>
        <source>Application Help</source>
        <translation>Programmhilfe</translation>
    </message>
    <message>
        <source>  Right click mouse (or F10) for menu options</source>
        <extracomment>The viewer&apos;s status bar; keep the two leading blanks.</extracomment>
        <translation>  Rechtsklick (oder F10) öffnet das Menü</translation>
    </message>
    <message>
        <source>No help content</source>
        <translation>Kein Hilfeinhalt</translation>
    </message>
</context>
<context>
    <name>quorvel</name>
    <message>
        <source>[options] [FILE]</source>
        <extracomment>What follows the program&apos;s name on the help&apos;s usage line.</extracomment>
        <translation>[Optionen] [FILE]</translation>
    </message>
    <message>
        <source>Quorvel, the help-authoring window: edits a help document (.qvl), an outline
of topics and notes, each with a title and a text.</source>
        <translation>Quorvel, das Fenster zum Verfassen von Hilfen: bearbeitet ein Hilfedokument
(.qvl), eine Gliederung aus Themen und Notizen mit je einem Titel und Text.</translation>
    </message>
    <message>
        <source>Save a picture of the window as FILE once it shows, print the path and quit.</source>
        <translation>Ein Bild des Fensters als FILE speichern, sobald es erscheint, den Pfad ausgeben und beenden.</translation>
    </message>
    <message>
        <source>The help document to open; without it, the most recently saved one. Only the first non-empty argument counts; after --, a name may begin with a dash.</source>
        <translation>Das zu öffnende Hilfedokument; ohne Angabe das zuletzt gespeicherte. Nur das erste nicht leere Argument zählt; nach -- darf ein Name mit einem Bindestrich beginnen.</translation>
    </message>
</context>
<context>
    <name>qv::app::EncodingChoice</name>
    <message>
        <source>&quot;%1&quot; (item %2)</source>
        <extracomment>a topic or note named in a list: its title and its item number</extracomment>
        <translation>„%1“ (Eintrag %2)</translation>
    </message>
    <message>
        <source>and %1 more</source>
        <extracomment>the end of a list of items, %1 is a number</extracomment>
        <translation>und %1 weitere</translation>
    </message>
    <message>
        <source>the help title</source>
        <translation>Hilfetitel</translation>
    </message>
    <message>
        <source>The document stays in Unicode (UTF-8): the code page %1 cannot hold all the characters of %2.</source>
        <extracomment>%1 is a code page such as CP1252, %2 a list of items</extracomment>
        <translation>Das Dokument bleibt in Unicode (UTF-8): Die Codepage %1 kann nicht alle Zeichen aufnehmen, die hier vorkommen: %2.</translation>
    </message>
    <message>
        <source>Code page</source>
        <translation>Codepage</translation>
    </message>
    <message>
        <source>The character %1 cannot be saved in this document&apos;s code page %2: it would be stored as &apos;?&apos;.

Switch the document to Unicode (UTF-8), which holds every character?</source>
        <extracomment>%1 is a character with its code point, %2 a code page such as CP1252</extracomment>
        <translation>Das Zeichen %1 kann in der Codepage %2 dieses Dokuments nicht gespeichert werden: Es würde als „?“ gespeichert.

Das Dokument auf Unicode (UTF-8) umstellen, das jedes Zeichen fassen kann?</translation>
    </message>
    <message>
        <source>Character not in code page</source>
        <translation>Zeichen nicht in der Codepage</translation>
    </message>
</context>
<context>
    <name>qv::app::LinkFollower</name>
    <message>
        <source>No item is titled &quot;%1&quot;</source>
        <extracomment>The status bar, after Ctrl+click on a reference [[Title]] to an item that is not there.</extracomment>
        <translation>Kein Eintrag hat den Titel „%1“</translation>
    </message>
</context>
<context>
    <name>qv::app::Menus</name>
    <message>
        <source>Unicode (UTF-8)</source>
        <extracomment>the document&apos;s encoding, checked when it is UTF-8</extracomment>
        <translation>Unicode (UTF-8)</translation>
    </message>
    <message>
        <source>Undo</source>
        <extracomment>The Item menu&apos;s undo of the document&apos;s last step; %1 names the step, e.g. &quot;Delete &apos;Installing&apos;&quot;.</extracomment>
        <translation>Rückgängig</translation>
    </message>
    <message>
        <source>Undo %1</source>
        <translation>Rückgängig: %1</translation>
    </message>
    <message>
        <source>Redo</source>
        <extracomment>The Item menu&apos;s redo of the step undone last; %1 names the step.</extracomment>
        <translation>Wiederholen</translation>
    </message>
    <message>
        <source>Redo %1</source>
        <translation>Wiederholen: %1</translation>
    </message>
</context>
<context>
    <name>qv::app::Spelling</name>
    <message>
        <source>Spelling</source>
        <extracomment>The submenu of the text box&apos;s context menu that chooses the dictionary the text is checked with.</extracomment>
        <translation>Rechtschreibung</translation>
    </message>
    <message>
        <source>Off</source>
        <extracomment>In the Spelling submenu: no spelling check at all.</extracomment>
        <translation>Aus</translation>
    </message>
    <message>
        <source>No suggestions</source>
        <extracomment>Shown, not choosable, in place of the suggestions for a misspelt word when the dictionary has none.</extracomment>
        <translation>Keine Vorschläge</translation>
    </message>
    <message>
        <source>Add to dictionary</source>
        <extracomment>Adds the misspelt word under the pointer to the user&apos;s personal word list, so that it is never marked again.
----------
The caption of the message above.</extracomment>
        <translation>Zum Wörterbuch hinzufügen</translation>
    </message>
    <message>
        <source>Ignore</source>
        <extracomment>Stops marking the misspelt word under the pointer until the program ends.</extracomment>
        <translation>Ignorieren</translation>
    </message>
    <message>
        <source>&quot;%1&quot; could not be added to the personal word list: %2</source>
        <extracomment>%1 is the word, %2 says which file could not be written and why.</extracomment>
        <translation>„%1“ konnte nicht in die persönliche Wortliste aufgenommen werden: %2</translation>
    </message>
</context>
<context>
    <name>qv::core::HelpFile</name>
    <message>
        <source>its extension block is of version %1, which this program cannot read</source>
        <extracomment>%1 is a number</extracomment>
        <translation>sein Erweiterungsblock hat die Version %1, die dieses Programm nicht lesen kann</translation>
    </message>
    <message>
        <source>its extension block is damaged</source>
        <translation>sein Erweiterungsblock ist beschädigt</translation>
    </message>
    <message>
        <source>%1: the file cannot be read: %2</source>
        <extracomment>%1 is the file&apos;s path, %2 the reason, such as &quot;unknown code page KOI9&quot;</extracomment>
        <translation>%1: Die Datei kann nicht gelesen werden: %2</translation>
    </message>
</context>
<context>
    <name>qv::document::DocumentSession</name>
    <message>
        <source>Typing in &apos;%1&apos;</source>
        <extracomment>A step of the Item menu&apos;s Undo and Redo; %1 is the item&apos;s title.</extracomment>
        <translation>Eingabe in „%1“</translation>
    </message>
    <message>
        <source>Add Topic &apos;%1&apos;</source>
        <extracomment>A step of the Item menu&apos;s Undo and Redo; %1 is the item&apos;s title.</extracomment>
        <translation>Thema „%1“ hinzufügen</translation>
    </message>
    <message>
        <source>Add Note &apos;%1&apos;</source>
        <translation>Notiz „%1“ hinzufügen</translation>
    </message>
    <message>
        <source>Rename &apos;%1&apos;</source>
        <extracomment>A step of the Item menu&apos;s Undo and Redo; %1 is the item&apos;s title.</extracomment>
        <translation>„%1“ umbenennen</translation>
    </message>
    <message>
        <source>Change Level &apos;%1&apos;</source>
        <extracomment>A step of the Item menu&apos;s Undo and Redo; %1 is the item&apos;s title.</extracomment>
        <translation>Ebene von „%1“ wechseln</translation>
    </message>
    <message>
        <source>Move &apos;%1&apos;</source>
        <extracomment>A step of the Item menu&apos;s Undo and Redo; %1 is the item&apos;s title.</extracomment>
        <translation>„%1“ verschieben</translation>
    </message>
    <message>
        <source>Tab Spaces of &apos;%1&apos;</source>
        <extracomment>A step of the Item menu&apos;s Undo and Redo; %1 is the item&apos;s title.</extracomment>
        <translation>Tabulatorweite von „%1“</translation>
    </message>
    <message>
        <source>Word wrap of &apos;%1&apos;</source>
        <translation>Zeilenumbruch von „%1“</translation>
    </message>
    <message>
        <source>Help title</source>
        <translation>Hilfetitel</translation>
    </message>
    <message>
        <source>Delete &apos;%1&apos;</source>
        <extracomment>A step of the Item menu&apos;s Undo and Redo; %1 is the item&apos;s title.</extracomment>
        <translation>„%1“ löschen</translation>
    </message>
</context>
<context>
    <name>qv::document::Recovery</name>
    <message>
        <source>Your unsaved changes could not be kept for recovery should Quorvel stop:

%1

Save the document to keep them.</source>
        <extracomment>%1 is the reason the copy could not be written, naming its file.</extracomment>
        <translation>Ihre ungespeicherten Änderungen konnten nicht für eine Wiederherstellung gesichert werden, falls Quorvel unerwartet beendet wird:

%1

Speichern Sie das Dokument, um sie zu behalten.</translation>
    </message>
    <message>
        <source>Quorvel stopped without saving a new document, but its recovery copy cannot be read: %1.

The copy is left where it is:
%2</source>
        <extracomment>%1 is why the copy cannot be read; %2 (or %3, after the document&apos;s file in %1) the copy&apos;s file.</extracomment>
        <translation>Quorvel wurde beendet, ohne ein neues Dokument zu speichern, aber seine Wiederherstellungskopie kann nicht gelesen werden: %1.

Die Kopie bleibt, wo sie ist:
%2</translation>
    </message>
    <message>
        <source>Quorvel stopped without saving your changes to %1, but their recovery copy cannot be read: %2.

The file opens as it is. The copy is left where it is:
%3</source>
        <translation>Quorvel wurde beendet, ohne Ihre Änderungen an %1 zu speichern, aber ihre Wiederherstellungskopie kann nicht gelesen werden: %2.

Die Datei wird so geöffnet, wie sie ist. Die Kopie bleibt, wo sie ist:
%3</translation>
    </message>
    <message>
        <source>Quorvel stopped without saving a new document that had never been saved. The changes made up to %1 were kept.

Restore it? It opens as a changed document without a name.</source>
        <extracomment>%1 is the time of the last change kept (or the document&apos;s file, then %2 that time).</extracomment>
        <translation>Quorvel wurde beendet, ohne ein neues, noch nie gespeichertes Dokument zu speichern. Die Änderungen bis %1 wurden gesichert.

Wiederherstellen? Es wird als geändertes Dokument ohne Namen geöffnet.</translation>
    </message>
    <message>
        <source>Quorvel stopped without saving your changes to %1. The changes made up to %2 were kept.

Restore them? The document opens with them as a changed document; the file is replaced only when you save it.</source>
        <translation>Quorvel wurde beendet, ohne Ihre Änderungen an %1 zu speichern. Die Änderungen bis %2 wurden gesichert.

Wiederherstellen? Das Dokument wird mit ihnen als geändertes Dokument geöffnet; die Datei wird erst ersetzt, wenn Sie speichern.</translation>
    </message>
    <message>
        <source>Recover unsaved changes</source>
        <translation>Ungespeicherte Änderungen wiederherstellen</translation>
    </message>
    <message>
        <source>&amp;Restore the changes</source>
        <translation>Änderungen &amp;wiederherstellen</translation>
    </message>
    <message>
        <source>&amp;Discard them</source>
        <translation>&amp;Verwerfen</translation>
    </message>
</context>
<context>
    <name>qv::document::RecoveryCopy</name>
    <message>
        <source>it is not a recovery copy</source>
        <translation>sie ist keine Wiederherstellungskopie</translation>
    </message>
    <message>
        <source>its description is damaged</source>
        <translation>ihre Beschreibung ist beschädigt</translation>
    </message>
    <message>
        <source>it is cut short or damaged</source>
        <translation>sie ist unvollständig oder beschädigt</translation>
    </message>
</context>
<context>
    <name>qv::viewer::ResultsPanel</name>
    <message>
        <source>Search Results</source>
        <translation>Suchergebnisse</translation>
    </message>
    <message>
        <source>Items found</source>
        <translation>Gefundene Einträge</translation>
    </message>
    <message>
        <source>Items found: %1 (searching)</source>
        <translation>Gefundene Einträge: %1 (Suche läuft)</translation>
    </message>
    <message>
        <source>Items found: %1</source>
        <translation>Gefundene Einträge: %1</translation>
    </message>
</context>
<context>
    <name>qv::viewer::ViewerLinks</name>
    <message>
        <source>No item is titled &quot;%1&quot;</source>
        <extracomment>The status bar, after a click on a reference [[Title]] to an item that is not there.</extracomment>
        <translation>Kein Eintrag hat den Titel „%1“</translation>
    </message>
</context>
<context>
    <name>qv::viewer::ViewerMenus</name>
    <message>
        <source>Search results	CTRL+SHIFT+F</source>
        <translation>Suchergebnisse	Strg+Umschalt+F</translation>
    </message>
    <message>
        <source>Back	ALT+LEFT</source>
        <translation>Zurück	Alt+Links</translation>
    </message>
    <message>
        <source>Forward	ALT+RIGHT</source>
        <translation>Vorwärts	Alt+Rechts</translation>
    </message>
</context>
<context>
    <name>qvl</name>
    <message>
        <source>Usage:</source>
        <translation>Aufruf:</translation>
    </message>
    <message>
        <source>Commands:</source>
        <translation>Befehle:</translation>
    </message>
    <message>
        <source>  dump     Print the help file as JSON: {&quot;helpTitle&quot;: S, &quot;items&quot;: [{&quot;title&quot;: S,
           &quot;text&quot;: S, &quot;level&quot;: N, &quot;tabSpaces&quot;: N, &quot;wordWrap&quot;: N}, ...]} in file
           order, the strings converted from the code page to UTF-8.
</source>
        <extracomment>Keep the layout: the command in the first columns, its description from the 12th.</extracomment>
        <translation>  dump     Die Hilfedatei als JSON ausgeben: {&quot;helpTitle&quot;: S, &quot;items&quot;: [{&quot;title&quot;: S,
           &quot;text&quot;: S, &quot;level&quot;: N, &quot;tabSpaces&quot;: N, &quot;wordWrap&quot;: N}, ...]} in der
           Reihenfolge der Datei, die Zeichenketten aus der Codepage nach
           UTF-8 umgewandelt.
</translation>
    </message>
    <message>
        <source>  info     Print one line: items, topics, notes, help title and size.
           dump, info and outline also say on stderr when a save of FILE did
           not finish and left its earlier version beside it.
</source>
        <extracomment>Keep the layout: the command in the first columns, its description from the 12th.</extracomment>
        <translation>  info     Eine Zeile ausgeben: Einträge, Themen, Notizen, Hilfetitel und Größe.
           dump, info und outline melden außerdem auf stderr, wenn ein
           Speichern von FILE nicht abgeschlossen wurde und seine frühere
           Fassung daneben liegt.
</translation>
    </message>
    <message>
        <source>  outline  Print the titles, topics at column 0 and notes indented by two
           spaces (a note before the first topic stands at column 0).
</source>
        <extracomment>Keep the layout: the command in the first columns, its description from the 12th.</extracomment>
        <translation>  outline  Die Titel ausgeben, Themen in Spalte 0 und Notizen um zwei
           Leerzeichen eingerückt (eine Notiz vor dem ersten Thema steht in
           Spalte 0).
</translation>
    </message>
    <message>
        <source>  build    Build a help file from a UTF-8 Markdown outline. A line &quot;# Title&quot;
           starts a topic and &quot;## Title&quot; a note; the title is the rest of the
           line, blanks trimmed. &quot;#Title&quot;, without a blank after the &apos;#&apos;, is
           text. Lines end at LF, CR LF or a CR alone. The lines up to the
           next heading are the item&apos;s text: leading and trailing blank lines
           are dropped, and the lines are joined with CR LF, every other
           character kept. Each item gets level 0 (topic) or 1 (note), tab
           stops of 8 and word wrap on. Text before the first heading, a
           heading of three or more &apos;#&apos;, a character the code page cannot
           hold and a string over 65535 bytes are errors; on an error
           nothing is written.
           Lines inside a fenced code block (from a line of ``` or ~~~ to its
           closing fence) are text as written: never headings, qvl comments
           or escapes; a fence that is never closed is an error. Outside code,
           lines &quot;&lt;!-- qvl: ... --&gt;&quot; carry what plain Markdown cannot (the
           help title, levels, formats, exact lines), and a backslash before a
           line that would be a heading, a fence or such a comment makes it
           text; qvl export writes both where needed.
</source>
        <extracomment>Keep the layout: the command in the first columns, its description from the 12th.</extracomment>
        <translation>  build    Eine Hilfedatei aus einer UTF-8-Markdown-Gliederung bauen. Eine Zeile
           &quot;# Titel&quot; beginnt ein Thema und &quot;## Titel&quot; eine Notiz; der Titel ist
           der Rest der Zeile ohne Leerzeichen an den Enden. &quot;#Titel&quot; ohne
           Leerzeichen nach dem &apos;#&apos; ist Text. Zeilen enden an LF, CR LF oder
           einem einzelnen CR. Die Zeilen bis zur nächsten Überschrift sind der
           Text des Eintrags: Leerzeilen am Anfang und am Ende entfallen, und
           die Zeilen werden mit CR LF verbunden, jedes andere Zeichen bleibt.
           Jeder Eintrag erhält Ebene 0 (Thema) oder 1 (Notiz), Tabulatoren
           alle 8 Zeichen und eingeschalteten Zeilenumbruch. Text vor der
           ersten Überschrift, eine Überschrift mit drei oder mehr &apos;#&apos;, ein
           Zeichen, das die Codepage nicht fassen kann, und eine Zeichenkette
           über 65535 Bytes sind Fehler; bei einem Fehler wird nichts
           geschrieben.
           Zeilen in einem umzäunten Codeblock (von einer Zeile aus ``` oder ~~~
           bis zu seinem schließenden Zaun) sind Text wie geschrieben: nie
           Überschriften, qvl-Kommentare oder Maskierungen; ein Zaun, der nie
           geschlossen wird, ist ein Fehler. Außerhalb von Code tragen Zeilen
           &quot;&lt;!-- qvl: ... --&gt;&quot;, was reines Markdown nicht ausdrücken kann (den
           Hilfetitel, Ebenen, Formate, exakte Zeilen), und ein Backslash vor
           einer Zeile, die eine Überschrift, ein Zaun oder ein solcher
           Kommentar wäre, macht sie zu Text; qvl export schreibt beides, wo
           nötig.
</translation>
    </message>
    <message>
        <source>  build --import
           Read Markdown as other tools write it: &quot;#&quot; starts a topic, &quot;##&quot;
           to &quot;######&quot; a note (a &quot;#&quot; heading may be indented by up to three
           spaces and end in a run of &apos;#&apos;); a line underlined with &quot;===&quot; is
           a topic, one underlined with &quot;---&quot; a note; text before the first
           heading becomes a first topic titled with the source&apos;s file name;
           a YAML front matter block at the top is not text, and its
           &quot;title:&quot; is the help title; a multi-line HTML comment (from a line
           starting with &quot;&lt;!--&quot; to the line holding &quot;--&gt;&quot;) is text like
           fenced code, and one that is never closed is an error.
</source>
        <extracomment>Keep the layout: the command in the first columns, its description from the 12th.</extracomment>
        <translation>  build --import
           Markdown so lesen, wie andere Werkzeuge es schreiben: &quot;#&quot; beginnt ein
           Thema, &quot;##&quot; bis &quot;######&quot; eine Notiz (eine &quot;#&quot;-Überschrift darf um bis
           zu drei Leerzeichen eingerückt sein und mit einer Folge von &apos;#&apos;
           enden); eine mit &quot;===&quot; unterstrichene Zeile ist ein Thema, eine mit
           &quot;---&quot; unterstrichene eine Notiz; Text vor der ersten Überschrift wird
           zu einem ersten Thema mit dem Dateinamen der Quelle als Titel; ein
           YAML-Front-Matter-Block am Anfang ist kein Text, und sein &quot;title:&quot;
           ist der Hilfetitel; ein mehrzeiliger HTML-Kommentar (von einer Zeile,
           die mit &quot;&lt;!--&quot; beginnt, bis zur Zeile mit &quot;--&gt;&quot;) ist Text wie
           umzäunter Code, und einer, der nie geschlossen wird, ist ein Fehler.
</translation>
    </message>
    <message>
        <source>  build --import FOLDER|mkdocs.yml|SUMMARY.md
           Read a documentation project into one help file: a folder of
           Markdown files (its index.md or README.md first, then the rest by
           name, then each subfolder, nested under its own index), a MkDocs
           project (the pages of its nav, else of its docs folder) or an
           mdBook (the pages its SUMMARY.md links). Each page&apos;s headings
           become topics and notes as a single file&apos;s do; a nested page&apos;s
           headings become notes of the topic above it. Titles lose their
           inline Markdown; texts and their links stay as written. A missing
           page (skipped and told with --replace), a page outside the
           project&apos;s folder or named twice, and a loop of included projects
           are refused, naming the entry.
</source>
        <extracomment>Keep the layout: the command in the first columns, its description from the 12th.</extracomment>
        <translation>  build --import FOLDER|mkdocs.yml|SUMMARY.md
           Ein Dokumentationsprojekt in eine Hilfedatei lesen: einen Ordner mit
           Markdown-Dateien (zuerst seine index.md oder README.md, dann die
           übrigen nach Namen, dann jeden Unterordner, unter seinem eigenen
           Index eingeordnet), ein MkDocs-Projekt (die Seiten seiner nav, sonst
           seines docs-Ordners) oder ein mdBook (die Seiten, auf die seine
           SUMMARY.md verweist). Die Überschriften jeder Seite werden zu Themen
           und Notizen wie bei einer einzelnen Datei; die Überschriften einer
           eingeordneten Seite werden zu Notizen des Themas darüber. Titel
           verlieren ihr Inline-Markdown; Texte und ihre Links bleiben wie
           geschrieben. Eine fehlende Seite (mit --replace übersprungen und
           gemeldet), eine Seite außerhalb des Projektordners oder eine doppelt
           genannte und eine Schleife eingebundener Projekte werden abgelehnt,
           unter Nennung des Eintrags.
</translation>
    </message>
    <message>
        <source>  export   Write the help file as Markdown that build turns back into the
           same file (--to markdown), or as one self-contained HTML page
           (--to html), in UTF-8 to standard output or to -o OUT. A string
           whose bytes the code page cannot read back unchanged is refused.
</source>
        <extracomment>Keep the layout: the command in the first columns, its description from the 12th.</extracomment>
        <translation>  export   Die Hilfedatei als Markdown schreiben, das build wieder in dieselbe
           Datei verwandelt (--to markdown), oder als eine eigenständige
           HTML-Seite (--to html), in UTF-8 auf die Standardausgabe oder nach
           -o OUT. Eine Zeichenkette, deren Bytes die Codepage nicht unverändert
           zurücklesen kann, wird abgelehnt.
</translation>
    </message>
    <message>
        <source>  print    Print one item, its title and &quot;Page N&quot; heading every page and its
           text wrapped below, into the PDF file OUT.pdf, as the main window
           (--style main, the default: 9 pt) or the viewer (--style viewer:
           10 pt, the title 12 pt underlined; an empty text prints nothing)
           prints it on paper. N counts the items from 1 in file order; TEXT
           picks the first item with that title. No display is needed.
</source>
        <extracomment>Keep the layout: the command in the first columns, its description from the 12th.</extracomment>
        <translation>  print    Einen Eintrag in die PDF-Datei OUT.pdf drucken, auf jeder Seite mit
           seinem Titel und der Kopfzeile &quot;Page N&quot; und darunter seinem
           umbrochenen Text, so wie ihn das Hauptfenster (--style main, die
           Vorgabe: 9 pt) oder der Viewer (--style viewer: 10 pt, der Titel
           12 pt unterstrichen; ein leerer Text druckt nichts) auf Papier
           druckt. N zählt die Einträge ab 1 in der Reihenfolge der Datei; TEXT
           wählt den ersten Eintrag mit diesem Titel. Es wird keine Anzeige
           gebraucht.
</translation>
    </message>
    <message>
        <source>  publish  Publish the whole help: --to pdf writes one PDF manual (a title
           page, the contents with page numbers, every topic from the top of
           a page with its notes following, in print&apos;s layout, bookmarks and
           the help title as its title); --to html a web help site into the
           folder OUT (a page per item with the outline, previous and next
           links, and a search that runs in the browser; nothing is loaded
           from outside the folder); --to qthelp a Qt Help project (.qhp) and,
           with Qt&apos;s qhelpgenerator, its .qch. A folder is written whole or
           not at all; one holding files no publish wrote is refused.
           On a terminal, publish and build show their progress.
</source>
        <extracomment>Keep the layout: the command in the first columns, its description from the 12th.</extracomment>
        <translation>  publish  Die ganze Hilfe veröffentlichen: --to pdf schreibt ein PDF-Handbuch
           (eine Titelseite, das Inhaltsverzeichnis mit Seitenzahlen, jedes
           Thema oben auf einer Seite mit seinen Notizen danach, im Layout von
           print, Lesezeichen und den Hilfetitel als Titel); --to html eine
           Web-Hilfe in den Ordner OUT (eine Seite je Eintrag mit der
           Gliederung, Links zum vorigen und nächsten Eintrag und eine Suche,
           die im Browser läuft; nichts wird von außerhalb des Ordners
           geladen); --to qthelp ein Qt-Help-Projekt (.qhp) und, mit Qts
           qhelpgenerator, dessen .qch. Ein Ordner wird ganz oder gar nicht
           geschrieben; einer mit Dateien, die kein publish geschrieben hat,
           wird abgelehnt.
           Auf einem Terminal zeigen publish und build ihren Fortschritt.
</translation>
    </message>
    <message>
        <source>Options:</source>
        <translation>Optionen:</translation>
    </message>
    <message>
        <source>Exit status: 0 done, 1 a refused file or bad input, 2 a usage error.</source>
        <translation>Exit-Status: 0 erledigt, 1 eine abgelehnte Datei oder fehlerhafte Eingabe, 2 ein Aufruffehler.</translation>
    </message>
    <message>
        <source>           A source whose qvl comment before the first heading is
           &lt;!-- qvl: codePage=&quot;NAME&quot; --&gt; is built in that code page, whatever
           --codepage says, and its file names the page.
</source>
        <extracomment>Keep the layout: the description from the 12th column; &quot;&lt;!-- qvl: codePage=&quot;NAME&quot; --&gt;&quot; is typed as it is.</extracomment>
        <translation>           Eine Quelle, deren qvl-Kommentar vor der ersten Überschrift
           &lt;!-- qvl: codePage=&quot;NAME&quot; --&gt; lautet, wird in dieser Codepage gebaut,
           gleich was --codepage sagt, und ihre Datei nennt die Codepage.
</translation>
    </message>
    <message>
        <source>           The file is in UTF-8, which holds every character of the Markdown,
           unless --codepage NAME chooses another page; a file in a page other
           than the system&apos;s names its page, so that every reader takes it.
</source>
        <extracomment>Keep the layout: the description from the 12th column.</extracomment>
        <translation>           Die Datei ist in UTF-8, das jedes Zeichen des Markdowns fasst, außer
           --codepage NAME wählt eine andere Codepage; eine Datei in einer anderen
           Codepage als der des Systems nennt ihre Codepage, damit jedes
           Leseprogramm sie richtig liest.
</translation>
    </message>
    <message>
        <source>           The Markdown of a file that names its code page names it too, so
           that build gives back the same page and the same bytes.
</source>
        <extracomment>Keep the layout: the description from the 12th column.</extracomment>
        <translation>           Das Markdown einer Datei, die ihre Codepage nennt, nennt sie ebenfalls,
           damit build dieselbe Codepage und dieselben Bytes zurückgibt.
</translation>
    </message>
    <message>
        <source>  --codepage NAME    the code page of the file&apos;s strings, as iconv spells it
                     (CP1252, CP1251, ...); default: the system&apos;s, %1;
                     one that is not ASCII-compatible or keeps a shift
                     state (UTF-16, ISO-2022-JP, ...) is refused
</source>
        <extracomment>Keep the layout: each option in the first columns, its description from the 22nd; %1 is the system&apos;s code page.</extracomment>
        <translation>  --codepage NAME    die Codepage der Zeichenketten der Datei, wie iconv sie
                     schreibt (CP1252, CP1251, ...); Vorgabe: die des Systems,
                     %1; eine, die nicht ASCII-kompatibel ist oder einen
                     Umschaltzustand hat (UTF-16, ISO-2022-JP, ...), wird
                     abgelehnt
</translation>
    </message>
    <message>
        <source>                     (build --import: UTF-8)
</source>
        <extracomment>Keep the layout: the description from the 22nd column.</extracomment>
        <translation>                     (bei build --import: UTF-8)
</translation>
    </message>
    <message>
        <source>  --help-title TEXT  the help title of the built file (default: the one the
                     source gives, else empty)
  --import           build: read Markdown as other tools write it
  --replace          build: write &apos;?&apos; for each character the code page
                     cannot hold, and tell how many per item on stderr
  --levels auto      build --import: each file&apos;s levels from its own headings:
                     a single top heading is the topic, its ## sections the
                     notes, deeper headings stay in their note&apos;s text
                     (without it: # a topic, ## to ###### notes)
  --to FORMAT        export: markdown or html; publish: pdf, html or qthelp
  --item N           print: the item number, counted from 1 in file order
  --title TEXT       print: the first item with this title
  --style STYLE      print, publish: main (the default) or viewer
  --paper SIZE       print, publish: Letter or A4 (default: the locale&apos;s usual
                     paper)
  -o OUT             the file that build, export or print writes, replaced
                     whole, or the folder publish writes; export -o - writes
                     to standard output
  --help             print this help
  --version          print the version of qvl
</source>
        <extracomment>Keep the layout: each option in the first columns, its description from the 22nd.</extracomment>
        <translation>  --help-title TEXT  der Hilfetitel der gebauten Datei (Vorgabe: der, den die
                     Quelle angibt, sonst leer)
  --import           build: Markdown so lesen, wie andere Werkzeuge es schreiben
  --replace          build: &apos;?&apos; für jedes Zeichen schreiben, das die Codepage
                     nicht fassen kann, und auf stderr melden, wie viele je
                     Eintrag
  --levels auto      build --import: die Ebenen jeder Datei aus ihren eigenen
                     Überschriften: eine einzelne oberste Überschrift ist das
                     Thema, ihre ##-Abschnitte die Notizen, tiefere
                     Überschriften bleiben im Text ihrer Notiz (ohne die
                     Option: # ein Thema, ## bis ###### Notizen)
  --to FORMAT        export: markdown oder html; publish: pdf, html oder qthelp
  --item N           print: die Nummer des Eintrags, ab 1 in der Reihenfolge
                     der Datei gezählt
  --title TEXT       print: der erste Eintrag mit diesem Titel
  --style STYLE      print, publish: main (die Vorgabe) oder viewer
  --paper SIZE       print, publish: Letter oder A4 (Vorgabe: das übliche
                     Papier des Gebietsschemas)
  -o OUT             die Datei, die build, export oder print schreibt, als
                     Ganzes ersetzt, oder der Ordner, den publish schreibt;
                     export -o - schreibt auf die Standardausgabe
  --help             diese Hilfe ausgeben
  --version          die Version von qvl ausgeben
</translation>
    </message>
</context>
<context>
    <name>qvl-view</name>
    <message>
        <source>[options] FILE [TITLE]</source>
        <extracomment>What follows the program&apos;s name on the help&apos;s usage line.</extracomment>
        <translation>[Optionen] FILE [TITLE]</translation>
    </message>
    <message>
        <source>Shows a Quorvel help file (.qvl) read-only: its outline, the selected item&apos;s
text and a search through the texts.

Exit status: 0 when the file was shown, 1 when it cannot be shown (the
viewer says so in a message box), 2 for a mistake on the command line.</source>
        <translation>Zeigt eine Quorvel-Hilfedatei (.qvl) schreibgeschützt an: ihre Gliederung, den
Text des gewählten Eintrags und eine Suche in den Texten.

Exit-Status: 0, wenn die Datei angezeigt wurde, 1, wenn sie nicht angezeigt
werden kann (der Viewer meldet das in einem Meldungsfenster), 2 bei einem
Fehler in der Befehlszeile.</translation>
    </message>
    <message>
        <source>The help file to show.</source>
        <translation>Die anzuzeigende Hilfedatei.</translation>
    </message>
    <message>
        <source>The window&apos;s caption (default: &quot;%1&quot;).</source>
        <extracomment>&quot;Application Help&quot; is the viewer&apos;s own caption, as the viewer window shows it.</extracomment>
        <translation>Der Fenstertitel (Vorgabe: „%1“).</translation>
    </message>
    <message>
        <source>Open at the first item titled TITLE (letter case counts); an unknown title opens at the first item.</source>
        <translation>Beim ersten Eintrag mit dem Titel TITLE öffnen (Groß- und Kleinschreibung zählt); ein unbekannter Titel öffnet beim ersten Eintrag.</translation>
    </message>
    <message>
        <source>Open at item N (1 is the file&apos;s first item); a number past the last opens at the first item.</source>
        <translation>Bei Eintrag N öffnen (1 ist der erste Eintrag der Datei); eine Zahl nach dem letzten öffnet beim ersten Eintrag.</translation>
    </message>
    <message>
        <source>Missing FILE.</source>
        <translation>FILE fehlt.</translation>
    </message>
    <message>
        <source>Too many arguments: only FILE and TITLE are read.</source>
        <translation>Zu viele Argumente: Nur FILE und TITLE werden gelesen.</translation>
    </message>
    <message>
        <source>Give either --topic or --item, not both.</source>
        <translation>Entweder --topic oder --item angeben, nicht beides.</translation>
    </message>
    <message>
        <source>--topic needs a title.</source>
        <translation>--topic braucht einen Titel.</translation>
    </message>
    <message>
        <source>--item needs a whole number from 1: %1</source>
        <extracomment>%1 is what was given instead.</extracomment>
        <translation>--item braucht eine ganze Zahl ab 1: %1</translation>
    </message>
</context>
</TS>
