<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr">
<context>
    <name>AboutBox</name>
    <message>
        <source> for Windows</source>
        <extracomment>Follows the program&apos;s name in the About box; keep the leading blank.</extracomment>
        <translation> pour Windows</translation>
    </message>
    <message>
        <source>Version %1
by %2</source>
        <extracomment>%1 is the version number, %2 the maker&apos;s name.</extracomment>
        <translation>Version %1
par %2</translation>
    </message>
    <message>
        <source>About Quorvel</source>
        <translation>À propos de Quorvel</translation>
    </message>
</context>
<context>
    <name>AtomicWrite</name>
    <message>
        <source>the file was not changed</source>
        <translation>le fichier n&apos;a pas été modifié</translation>
    </message>
    <message>
        <source>nothing was written</source>
        <translation>rien n&apos;a été écrit</translation>
    </message>
    <message>
        <source>the contents could not be laid out</source>
        <translation>le contenu n&apos;a pas pu être mis en forme</translation>
    </message>
    <message>
        <source>the folder %1 does not allow the backup copy that a save in place makes first (%2)</source>
        <translation>le dossier %1 n&apos;accepte pas la copie de sauvegarde qu&apos;un enregistrement sur place crée d&apos;abord (%2)</translation>
    </message>
    <message>
        <source>the backup copy cannot be written (%1)</source>
        <translation>la copie de sauvegarde ne peut pas être écrite (%1)</translation>
    </message>
    <message>
        <source>its old contents are kept in %1</source>
        <translation>son ancien contenu est conservé dans %1</translation>
    </message>
    <message>
        <source>is a folder</source>
        <translation>est un dossier</translation>
    </message>
    <message>
        <source>not a regular file (%1)</source>
        <translation>n&apos;est pas un fichier ordinaire (%1)</translation>
    </message>
    <message>
        <source>the folder %1 does not allow the temporary file that a save writes first (%2)</source>
        <translation>le dossier %1 n&apos;accepte pas le fichier temporaire qu&apos;un enregistrement écrit d&apos;abord (%2)</translation>
    </message>
    <message>
        <source>the folder %1 does not allow a new file (%2)</source>
        <translation>le dossier %1 n&apos;accepte pas de nouveau fichier (%2)</translation>
    </message>
    <message>
        <source>%1 may be incomplete: a save of it did not finish. The complete earlier version was kept as %2.</source>
        <translation>%1 est peut-être incomplet&#xa0;: un enregistrement n&apos;a pas abouti. La version antérieure complète a été conservée sous %2.</translation>
    </message>
</context>
<context>
    <name>DocumentSession</name>
    <message>
        <source>Open help file</source>
        <translation>Ouvrir un fichier d&apos;aide</translation>
    </message>
    <message>
        <source>First Topic</source>
        <extracomment>The title of a new document&apos;s one topic, until the user types another.</extracomment>
        <translation>Premier sujet</translation>
    </message>
    <message>
        <source>Save file</source>
        <translation>Enregistrer le fichier</translation>
    </message>
    <message>
        <source>The document is saved, but the list of recent files could not be written: it is lost when Quorvel closes.

%1</source>
        <extracomment>%1 says why the settings file could not be written.</extracomment>
        <translation>Le document est enregistré, mais la liste des fichiers récents n&apos;a pas pu être écrite&#xa0;: elle sera perdue à la fermeture de Quorvel.

%1</translation>
    </message>
    <message>
        <source>Recent files</source>
        <translation>Fichiers récents</translation>
    </message>
    <message>
        <source>Open the earlier version instead? It opens as a changed document; the file is replaced only when you save it.</source>
        <translation>Ouvrir plutôt la version antérieure&#xa0;? Elle s&apos;ouvre comme un document modifié&#xa0;; le fichier n&apos;est remplacé que lorsque vous l&apos;enregistrez.</translation>
    </message>
    <message>
        <source>Interrupted save</source>
        <translation>Enregistrement interrompu</translation>
    </message>
    <message>
        <source>Open the &amp;earlier version</source>
        <translation>Ouvrir la version &amp;antérieure</translation>
    </message>
    <message>
        <source>Open the &amp;file as it is</source>
        <translation>Ouvrir le &amp;fichier tel quel</translation>
    </message>
</context>
<context>
    <name>EditorAids</name>
    <message>
        <source>Enter tab spaces:</source>
        <translation>Largeur de tabulation&#xa0;:</translation>
    </message>
    <message>
        <source>Tab spaces</source>
        <translation>Tabulations</translation>
    </message>
</context>
<context>
    <name>FileCommands</name>
    <message>
        <source>Save current file?</source>
        <translation>Enregistrer le fichier actuel&#xa0;?</translation>
    </message>
    <message>
        <source>Current File Changed</source>
        <translation>Fichier actuel modifié</translation>
    </message>
    <message>
        <source>Save file now?</source>
        <translation>Enregistrer le fichier maintenant&#xa0;?</translation>
    </message>
    <message>
        <source>Save File</source>
        <translation>Enregistrer le fichier</translation>
    </message>
    <message>
        <source>This file has changed... save it before quiting?</source>
        <translation>Ce fichier a été modifié… l&apos;enregistrer avant de quitter&#xa0;?</translation>
    </message>
    <message>
        <source>Save this new file now?</source>
        <translation>Enregistrer ce nouveau fichier maintenant&#xa0;?</translation>
    </message>
    <message>
        <source>Quit Program</source>
        <translation>Quitter le programme</translation>
    </message>
    <message>
        <source>File not found</source>
        <translation>Fichier introuvable</translation>
    </message>
    <message>
        <source>Open File</source>
        <translation>Ouvrir un fichier</translation>
    </message>
    <message>
        <source>%1 has been changed by another program since Quorvel read it.

Overwrite it with this document, or save this document under another name?</source>
        <extracomment>%1 is the document&apos;s path.</extracomment>
        <translation>%1 a été modifié par un autre programme depuis que Quorvel l&apos;a lu.

L&apos;écraser avec ce document, ou enregistrer ce document sous un autre nom&#xa0;?</translation>
    </message>
    <message>
        <source>File changed</source>
        <translation>Fichier modifié</translation>
    </message>
    <message>
        <source>&amp;Overwrite</source>
        <extracomment>A button; &amp; marks its key.</extracomment>
        <translation>&amp;Écraser</translation>
    </message>
    <message>
        <source>&amp;Save as...</source>
        <translation>Enregistrer &amp;sous…</translation>
    </message>
    <message>
        <source>Title:</source>
        <translation>Titre&#xa0;:</translation>
    </message>
    <message>
        <source>Title for created help file   </source>
        <extracomment>The caption ends in three blanks.</extracomment>
        <translation>Titre du fichier d&apos;aide créé</translation>
    </message>
    <message>
        <source>Applicaton help file</source>
        <extracomment>The help viewer&apos;s caption for the program&apos;s own help.</extracomment>
        <translation>Fichier d&apos;aide de l&apos;application</translation>
    </message>
    <message>
        <source>Quorvel (.qvl) (*.qvl)</source>
        <extracomment>A file type of the Open dialog: its name, then the pattern in brackets, which must stay.</extracomment>
        <translation>Quorvel (.qvl) (*.qvl)</translation>
    </message>
    <message>
        <source>All Files (*.*) (*)</source>
        <translation>Tous les fichiers (*.*) (*)</translation>
    </message>
    <message>
        <source>Quorvel (*.qvl)</source>
        <extracomment>A file type of the Save File dialog: its name, then the pattern in brackets, which must stay.</extracomment>
        <translation>Quorvel (*.qvl)</translation>
    </message>
    <message>
        <source>All Files (*)</source>
        <translation>Tous les fichiers (*)</translation>
    </message>
</context>
<context>
    <name>Files</name>
    <message>
        <source>a folder</source>
        <translation>un dossier</translation>
    </message>
    <message>
        <source>a named pipe</source>
        <translation>un tube nommé</translation>
    </message>
    <message>
        <source>a device</source>
        <translation>un périphérique</translation>
    </message>
    <message>
        <source>a socket</source>
        <translation>un socket</translation>
    </message>
    <message>
        <source>a special file</source>
        <translation>un fichier spécial</translation>
    </message>
</context>
<context>
    <name>HelpFile</name>
    <message>
        <source>Cannot open... no items</source>
        <translation>Ouverture impossible… aucun élément</translation>
    </message>
    <message>
        <source>%1: the file is damaged (its item count is too large)</source>
        <extracomment>%1 is the file&apos;s path.</extracomment>
        <translation>%1&#xa0;: le fichier est endommagé (son nombre d&apos;éléments est trop grand)</translation>
    </message>
    <message>
        <source>%1: no such file</source>
        <translation>%1&#xa0;: fichier inexistant</translation>
    </message>
    <message>
        <source>%1: not a regular file</source>
        <extracomment>%1 is the file&apos;s path, %2 what it is instead (a folder, a named pipe).</extracomment>
        <translation>%1&#xa0;: ce n&apos;est pas un fichier ordinaire</translation>
    </message>
    <message>
        <source>%1: not a regular file (%2)</source>
        <translation>%1&#xa0;: ce n&apos;est pas un fichier ordinaire (%2)</translation>
    </message>
    <message>
        <source>%1: the file cannot be read</source>
        <translation>%1&#xa0;: le fichier ne peut pas être lu</translation>
    </message>
    <message>
        <source>The text of item %1 is longer than %2 bytes and cannot be saved</source>
        <extracomment>%1 is the item&apos;s number, %2 the largest size in bytes.</extracomment>
        <translation>Le texte de l&apos;élément %1 dépasse %2 octets et ne peut pas être enregistré</translation>
    </message>
    <message>
        <source>The title of item %1 is longer than %2 bytes and cannot be saved</source>
        <translation>Le titre de l&apos;élément %1 dépasse %2 octets et ne peut pas être enregistré</translation>
    </message>
    <message>
        <source>The help title is longer than %1 bytes and cannot be saved</source>
        <translation>Le titre de l&apos;aide dépasse %1 octets et ne peut pas être enregistré</translation>
    </message>
</context>
<context>
    <name>InputBox</name>
    <message>
        <source>Turn off word wrap to preserve columns</source>
        <translation>Désactiver le retour à la ligne pour garder les colonnes</translation>
    </message>
    <message>
        <source>Whole word</source>
        <translation>Mot entier</translation>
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
        <translation>Sélectionnez l&apos;endroit où déplacer cet élément,
puis cliquez sur l&apos;entrée de menu «&#xa0;Déplacer vers&#xa0;».</translation>
    </message>
    <message>
        <source>Move item now?</source>
        <translation>Déplacer l&apos;élément maintenant&#xa0;?</translation>
    </message>
    <message>
        <source>Add Topic</source>
        <extracomment>The title a new topic gets until the user types one.</extracomment>
        <translation>Nouveau sujet</translation>
    </message>
    <message>
        <source>Add Note</source>
        <translation>Nouvelle note</translation>
    </message>
    <message>
        <source>Change this topic with all of its notes 
to notes under the topic &apos;%1&apos;?</source>
        <extracomment>%1 is the title of the topic before it.</extracomment>
        <translation>Transformer ce sujet et toutes ses notes
en notes du sujet «&#xa0;%1&#xa0;»&#xa0;?</translation>
    </message>
    <message>
        <source>Change this item to a topic following &apos;%1&apos;?</source>
        <extracomment>%1 is the title of the note&apos;s topic.</extracomment>
        <translation>Transformer cet élément en sujet à la suite de «&#xa0;%1&#xa0;»&#xa0;?</translation>
    </message>
    <message>
        <source>Ok to delete this note?</source>
        <translation>Supprimer cette note&#xa0;?</translation>
    </message>
    <message>
        <source>Ok to delete this topic and all of its notes?</source>
        <translation>Supprimer ce sujet et toutes ses notes&#xa0;?</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>Application to Create a Help File</source>
        <translation>Application de création de fichiers d&apos;aide</translation>
    </message>
</context>
<context>
    <name>Menus</name>
    <message>
        <source>File</source>
        <translation>Fichier</translation>
    </message>
    <message>
        <source>New</source>
        <translation>Nouveau</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Ouvrir</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Enregistrer</translation>
    </message>
    <message>
        <source>SaveAs</source>
        <extracomment>File menu: save under another name.</extracomment>
        <translation>Enregistrer sous</translation>
    </message>
    <message>
        <source>Help title</source>
        <extracomment>File menu: asks for the title of the help file being written.</extracomment>
        <translation>Titre de l&apos;aide</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Quitter</translation>
    </message>
    <message>
        <source>Item</source>
        <translation>Élément</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>Édition</translation>
    </message>
    <message>
        <source>Undo	CTRL+Z</source>
        <extracomment>The text after the tab is the key shown at the entry&apos;s right.</extracomment>
        <translation>Annuler	Ctrl+Z</translation>
    </message>
    <message>
        <source>Cut	CTRL+X</source>
        <translation>Couper	Ctrl+X</translation>
    </message>
    <message>
        <source>Copy	CTRL+C</source>
        <translation>Copier	Ctrl+C</translation>
    </message>
    <message>
        <source>Paste	CTRL+V</source>
        <translation>Coller	Ctrl+V</translation>
    </message>
    <message>
        <source>Select all	CTRL+A</source>
        <translation>Tout sélectionner	Ctrl+A</translation>
    </message>
    <message>
        <source>Tab Spaces</source>
        <translation>Tabulations</translation>
    </message>
    <message>
        <source>Word wrap</source>
        <translation>Retour à la ligne</translation>
    </message>
    <message>
        <source>Search</source>
        <translation>Recherche</translation>
    </message>
    <message>
        <source>Find	CTRL+F</source>
        <translation>Rechercher	Ctrl+F</translation>
    </message>
    <message>
        <source>Find next	F3</source>
        <translation>Rechercher le suivant	F3</translation>
    </message>
    <message>
        <source>Find prev	SHFT+F3</source>
        <extracomment>Find the previous occurrence; the key is Shift+F3.</extracomment>
        <translation>Rechercher le précédent	Maj+F3</translation>
    </message>
    <message>
        <source>Find cancel	Escape</source>
        <translation>Annuler la recherche	Échap</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Aide</translation>
    </message>
    <message>
        <source>Help for this App	F1</source>
        <extracomment>Opens the program&apos;s own help.</extracomment>
        <translation>Aide de ce programme	F1</translation>
    </message>
    <message>
        <source>Run created Help	F5</source>
        <extracomment>Shows the help file being written in the help viewer.</extracomment>
        <translation>Afficher l&apos;aide créée	F5</translation>
    </message>
    <message>
        <source>About</source>
        <translation>À propos</translation>
    </message>
    <message>
        <source>Undo</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Cut</source>
        <translation>Couper</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Copier</translation>
    </message>
    <message>
        <source>Paste</source>
        <translation>Coller</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Supprimer</translation>
    </message>
    <message>
        <source>Select All</source>
        <translation>Tout sélectionner</translation>
    </message>
    <message>
        <source>Add Topic</source>
        <translation>Ajouter un sujet</translation>
    </message>
    <message>
        <source>Add Note</source>
        <translation>Ajouter une note</translation>
    </message>
    <message>
        <source>Change Level</source>
        <extracomment>Turns a topic into a note or a note into a topic.</extracomment>
        <translation>Changer de niveau</translation>
    </message>
    <message>
        <source>Move</source>
        <extracomment>First step of moving an item: marks the item to move.</extracomment>
        <translation>Déplacer</translation>
    </message>
    <message>
        <source>Move to</source>
        <extracomment>Second step of moving an item: moves it after the selected one.</extracomment>
        <translation>Déplacer vers</translation>
    </message>
    <message>
        <source>Rename</source>
        <translation>Renommer</translation>
    </message>
    <message>
        <source>Delete item</source>
        <translation>Supprimer l&apos;élément</translation>
    </message>
    <message>
        <source>Print item</source>
        <translation>Imprimer l&apos;élément</translation>
    </message>
    <message>
        <source>Expand all</source>
        <translation>Tout déplier</translation>
    </message>
    <message>
        <source>Collapse all</source>
        <translation>Tout replier</translation>
    </message>
    <message>
        <source>Cancel move</source>
        <translation>Annuler le déplacement</translation>
    </message>
    <message>
        <source>move</source>
        <extracomment>The Move entry again once a move has ended (written in lower case in English).</extracomment>
        <translation>Déplacer</translation>
    </message>
</context>
<context>
    <name>Pane</name>
    <message>
        <source>Outline</source>
        <extracomment>What a screen reader calls the tree of topics and notes.</extracomment>
        <translation>Plan</translation>
    </message>
    <message>
        <source>Item text</source>
        <extracomment>What a screen reader calls the text box with the item&apos;s text.</extracomment>
        <translation>Texte de l&apos;élément</translation>
    </message>
    <message>
        <source>Splitter</source>
        <extracomment>What a screen reader calls the strip between the tree and the text.</extracomment>
        <translation>Séparateur</translation>
    </message>
    <message>
        <source>Status bar</source>
        <translation>Barre d&apos;état</translation>
    </message>
</context>
<context>
    <name>PrintLayout</name>
    <message>
        <source>Page %1</source>
        <extracomment>The label at the top right of every printed page; %1 is the page number.</extracomment>
        <translation>Page %1</translation>
    </message>
</context>
<context>
    <name>Printing</name>
    <message>
        <source>Document printing error</source>
        <translation>Erreur d&apos;impression du document</translation>
    </message>
    <message>
        <source>Page printing error</source>
        <translation>Erreur d&apos;impression de la page</translation>
    </message>
    <message>
        <source>Printer Error</source>
        <translation>Erreur d&apos;imprimante</translation>
    </message>
</context>
<context>
    <name>ProgramOptions</name>
    <message>
        <source>Show this help and exit.</source>
        <translation>Afficher cette aide et quitter.</translation>
    </message>
    <message>
        <source>Show the program&apos;s version and exit.</source>
        <translation>Afficher la version du programme et quitter.</translation>
    </message>
    <message>
        <source>%1: %2
Try &apos;%1 --help&apos; for more information.
</source>
        <extracomment>%1 is the program&apos;s name, %2 the mistake; the command in quotes stays as it is.</extracomment>
        <translation>%1&#xa0;: %2
Essayez «&#xa0;%1 --help&#xa0;» pour plus d&apos;informations.
</translation>
    </message>
    <message>
        <source>Usage: %1 %2</source>
        <extracomment>The help&apos;s first line: %1 is the program&apos;s name, %2 what follows it (&quot;[options] FILE&quot;).</extracomment>
        <translation>Utilisation&#xa0;: %1 %2</translation>
    </message>
</context>
<context>
    <name>Search</name>
    <message>
        <source>None found</source>
        <translation>Aucune occurrence</translation>
    </message>
    <message>
        <source>No more found</source>
        <translation>Aucune autre occurrence</translation>
    </message>
    <message>
        <source>Find:</source>
        <translation>Rechercher&#xa0;:</translation>
    </message>
    <message>
        <source>Text to Find</source>
        <translation>Texte à rechercher</translation>
    </message>
</context>
<context>
    <name>Selection</name>
    <message>
        <source>Size:  %1</source>
        <extracomment>The status bar&apos;s size of the item&apos;s text in bytes; two blanks before the number.</extracomment>
        <translation>Taille&#xa0;:  %1</translation>
    </message>
</context>
<context>
    <name>Settings</name>
    <message>
        <source>no folder for the settings file</source>
        <translation>aucun dossier pour le fichier de paramètres</translation>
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
        <translation>Texte à rechercher</translation>
    </message>
    <message>
        <source>Enter text: </source>
        <extracomment>The find dialog&apos;s prompt; keep the blank at its end.</extracomment>
        <translation>Texte&#xa0;: </translation>
    </message>
    <message>
        <source>Whole word</source>
        <translation>Mot entier</translation>
    </message>
    <message>
        <source>None found</source>
        <translation>Aucune occurrence</translation>
    </message>
    <message>
        <source>No more found</source>
        <translation>Aucune autre occurrence</translation>
    </message>
</context>
<context>
    <name>ViewerMenus</name>
    <message>
        <source>Find text	CTRL+F</source>
        <extracomment>The text after the tab is the key shown at the entry&apos;s right.</extracomment>
        <translation>Rechercher du texte	Ctrl+F</translation>
    </message>
    <message>
        <source>Next	F3</source>
        <extracomment>Find the next occurrence.</extracomment>
        <translation>Occurrence suivante	F3</translation>
    </message>
    <message>
        <source>Prev	SHFT+F3</source>
        <extracomment>Find the previous occurrence; the key is Shift+F3.</extracomment>
        <translation>Occurrence précédente	Maj+F3</translation>
    </message>
    <message>
        <source>Find cancel	Escape</source>
        <translation>Annuler la recherche	Échap</translation>
    </message>
    <message>
        <source>Expand topics</source>
        <translation>Déplier les sujets</translation>
    </message>
    <message>
        <source>Collapse topics</source>
        <translation>Replier les sujets</translation>
    </message>
    <message>
        <source>Print text	CTRL+P</source>
        <translation>Imprimer le texte	Ctrl+P</translation>
    </message>
    <message>
        <source>Print item	CTRL+P</source>
        <translation>Imprimer l&apos;élément	Ctrl+P</translation>
    </message>
</context>
<context>
    <name>ViewerWindow</name>
    <message>
        <source>No help available</source>
        <translation>Aucune aide disponible</translation>
    </message>
    <message>
        <source>Help File</source>
        <translation>Fichier d&apos;aide</translation>
    </message>
    <message>
        <source>Application Help</source>
        <translation>Aide de l&apos;application</translation>
    </message>
    <message>
        <source>  Right click mouse (or F10) for menu options</source>
        <extracomment>The viewer&apos;s status bar; keep the two leading blanks.</extracomment>
        <translation>  Clic droit (ou F10) pour ouvrir le menu</translation>
    </message>
    <message>
        <source>No help content</source>
        <translation>Aucun contenu d&apos;aide</translation>
    </message>
</context>
<context>
    <name>quorvel</name>
    <message>
        <source>[options] [FILE]</source>
        <extracomment>What follows the program&apos;s name on the help&apos;s usage line.</extracomment>
        <translation>[options] [FILE]</translation>
    </message>
    <message>
        <source>Quorvel, the help-authoring window: edits a help document (.qvl), an outline
of topics and notes, each with a title and a text.</source>
        <translation>Quorvel, la fenêtre de rédaction d&apos;aide&#xa0;: modifie un document d&apos;aide (.qvl),
un plan de sujets et de notes, chacun avec un titre et un texte.</translation>
    </message>
    <message>
        <source>Save a picture of the window as FILE once it shows, print the path and quit.</source>
        <translation>Enregistrer une image de la fenêtre dans FILE dès qu&apos;elle s&apos;affiche, afficher le chemin et quitter.</translation>
    </message>
    <message>
        <source>The help document to open; without it, the most recently saved one. Only the first non-empty argument counts; after --, a name may begin with a dash.</source>
        <translation>Le document d&apos;aide à ouvrir&#xa0;; sans lui, le dernier enregistré. Seul le premier argument non vide compte&#xa0;; après --, un nom peut commencer par un tiret.</translation>
    </message>
</context>
<context>
    <name>qv::app::EncodingChoice</name>
    <message>
        <source>&quot;%1&quot; (item %2)</source>
        <extracomment>a topic or note named in a list: its title and its item number</extracomment>
        <translation>«&#xa0;%1&#xa0;» (élément %2)</translation>
    </message>
    <message>
        <source>and %1 more</source>
        <extracomment>the end of a list of items, %1 is a number</extracomment>
        <translation>et %1 de plus</translation>
    </message>
    <message>
        <source>the help title</source>
        <translation>titre de l&apos;aide</translation>
    </message>
    <message>
        <source>The document stays in Unicode (UTF-8): the code page %1 cannot hold all the characters of %2.</source>
        <extracomment>%1 is a code page such as CP1252, %2 a list of items</extracomment>
        <translation>Le document reste en Unicode (UTF-8)&#xa0;: la page de codes %1 ne peut pas contenir tous les caractères de ces textes&#xa0;: %2.</translation>
    </message>
    <message>
        <source>Code page</source>
        <translation>Page de codes</translation>
    </message>
    <message>
        <source>The character %1 cannot be saved in this document&apos;s code page %2: it would be stored as &apos;?&apos;.

Switch the document to Unicode (UTF-8), which holds every character?</source>
        <extracomment>%1 is a character with its code point, %2 a code page such as CP1252</extracomment>
        <translation>Le caractère %1 ne peut pas être enregistré dans la page de codes %2 de ce document&#xa0;: il serait enregistré sous la forme «&#xa0;?&#xa0;».

Passer le document en Unicode (UTF-8), qui contient tous les caractères&#xa0;?</translation>
    </message>
    <message>
        <source>Character not in code page</source>
        <translation>Caractère absent de la page de codes</translation>
    </message>
</context>
<context>
    <name>qv::app::LinkFollower</name>
    <message>
        <source>No item is titled &quot;%1&quot;</source>
        <extracomment>The status bar, after Ctrl+click on a reference [[Title]] to an item that is not there.</extracomment>
        <translation>Aucun élément ne s&apos;intitule «&#xa0;%1&#xa0;»</translation>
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
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Undo %1</source>
        <translation>Annuler&#xa0;: %1</translation>
    </message>
    <message>
        <source>Redo</source>
        <extracomment>The Item menu&apos;s redo of the step undone last; %1 names the step.</extracomment>
        <translation>Rétablir</translation>
    </message>
    <message>
        <source>Redo %1</source>
        <translation>Rétablir&#xa0;: %1</translation>
    </message>
</context>
<context>
    <name>qv::app::Spelling</name>
    <message>
        <source>Spelling</source>
        <extracomment>The submenu of the text box&apos;s context menu that chooses the dictionary the text is checked with.</extracomment>
        <translation>Orthographe</translation>
    </message>
    <message>
        <source>Off</source>
        <extracomment>In the Spelling submenu: no spelling check at all.</extracomment>
        <translation>Désactivée</translation>
    </message>
    <message>
        <source>No suggestions</source>
        <extracomment>Shown, not choosable, in place of the suggestions for a misspelt word when the dictionary has none.</extracomment>
        <translation>Aucune suggestion</translation>
    </message>
    <message>
        <source>Add to dictionary</source>
        <extracomment>Adds the misspelt word under the pointer to the user&apos;s personal word list, so that it is never marked again.
----------
The caption of the message above.</extracomment>
        <translation>Ajouter au dictionnaire</translation>
    </message>
    <message>
        <source>Ignore</source>
        <extracomment>Stops marking the misspelt word under the pointer until the program ends.</extracomment>
        <translation>Ignorer</translation>
    </message>
    <message>
        <source>&quot;%1&quot; could not be added to the personal word list: %2</source>
        <extracomment>%1 is the word, %2 says which file could not be written and why.</extracomment>
        <translation>«&#xa0;%1&#xa0;» n&apos;a pas pu être ajouté à la liste de mots personnelle&#xa0;: %2</translation>
    </message>
</context>
<context>
    <name>qv::core::HelpFile</name>
    <message>
        <source>its extension block is of version %1, which this program cannot read</source>
        <extracomment>%1 is a number</extracomment>
        <translation>son bloc d&apos;extension est de version %1, que ce programme ne sait pas lire</translation>
    </message>
    <message>
        <source>its extension block is damaged</source>
        <translation>son bloc d&apos;extension est endommagé</translation>
    </message>
    <message>
        <source>%1: the file cannot be read: %2</source>
        <extracomment>%1 is the file&apos;s path, %2 the reason, such as &quot;unknown code page KOI9&quot;</extracomment>
        <translation>%1&#xa0;: le fichier ne peut pas être lu&#xa0;: %2</translation>
    </message>
</context>
<context>
    <name>qv::document::DocumentSession</name>
    <message>
        <source>Typing in &apos;%1&apos;</source>
        <extracomment>A step of the Item menu&apos;s Undo and Redo; %1 is the item&apos;s title.</extracomment>
        <translation>Saisie dans «&#xa0;%1&#xa0;»</translation>
    </message>
    <message>
        <source>Add Topic &apos;%1&apos;</source>
        <extracomment>A step of the Item menu&apos;s Undo and Redo; %1 is the item&apos;s title.</extracomment>
        <translation>Ajout du sujet «&#xa0;%1&#xa0;»</translation>
    </message>
    <message>
        <source>Add Note &apos;%1&apos;</source>
        <translation>Ajout de la note «&#xa0;%1&#xa0;»</translation>
    </message>
    <message>
        <source>Rename &apos;%1&apos;</source>
        <extracomment>A step of the Item menu&apos;s Undo and Redo; %1 is the item&apos;s title.</extracomment>
        <translation>Renommage de «&#xa0;%1&#xa0;»</translation>
    </message>
    <message>
        <source>Change Level &apos;%1&apos;</source>
        <extracomment>A step of the Item menu&apos;s Undo and Redo; %1 is the item&apos;s title.</extracomment>
        <translation>Changement de niveau de «&#xa0;%1&#xa0;»</translation>
    </message>
    <message>
        <source>Move &apos;%1&apos;</source>
        <extracomment>A step of the Item menu&apos;s Undo and Redo; %1 is the item&apos;s title.</extracomment>
        <translation>Déplacement de «&#xa0;%1&#xa0;»</translation>
    </message>
    <message>
        <source>Tab Spaces of &apos;%1&apos;</source>
        <extracomment>A step of the Item menu&apos;s Undo and Redo; %1 is the item&apos;s title.</extracomment>
        <translation>Tabulations de «&#xa0;%1&#xa0;»</translation>
    </message>
    <message>
        <source>Word wrap of &apos;%1&apos;</source>
        <translation>Retour à la ligne de «&#xa0;%1&#xa0;»</translation>
    </message>
    <message>
        <source>Help title</source>
        <translation>Titre de l&apos;aide</translation>
    </message>
    <message>
        <source>Delete &apos;%1&apos;</source>
        <extracomment>A step of the Item menu&apos;s Undo and Redo; %1 is the item&apos;s title.</extracomment>
        <translation>Suppression de «&#xa0;%1&#xa0;»</translation>
    </message>
</context>
<context>
    <name>qv::document::Recovery</name>
    <message>
        <source>Your unsaved changes could not be kept for recovery should Quorvel stop:

%1

Save the document to keep them.</source>
        <extracomment>%1 is the reason the copy could not be written, naming its file.</extracomment>
        <translation>Vos modifications non enregistrées n&apos;ont pas pu être conservées pour une récupération en cas d&apos;arrêt de Quorvel :

%1

Enregistrez le document pour les conserver.</translation>
    </message>
    <message>
        <source>Quorvel stopped without saving a new document, but its recovery copy cannot be read: %1.

The copy is left where it is:
%2</source>
        <extracomment>%1 is why the copy cannot be read; %2 (or %3, after the document&apos;s file in %1) the copy&apos;s file.</extracomment>
        <translation>Quorvel s&apos;est arrêté sans enregistrer un nouveau document, mais sa copie de récupération est illisible : %1.

La copie est laissée à sa place :
%2</translation>
    </message>
    <message>
        <source>Quorvel stopped without saving your changes to %1, but their recovery copy cannot be read: %2.

The file opens as it is. The copy is left where it is:
%3</source>
        <translation>Quorvel s&apos;est arrêté sans enregistrer vos modifications de %1, mais leur copie de récupération est illisible : %2.

Le fichier s&apos;ouvre tel quel. La copie est laissée à sa place :
%3</translation>
    </message>
    <message>
        <source>Quorvel stopped without saving a new document that had never been saved. The changes made up to %1 were kept.

Restore it? It opens as a changed document without a name.</source>
        <extracomment>%1 is the time of the last change kept (or the document&apos;s file, then %2 that time).</extracomment>
        <translation>Quorvel s&apos;est arrêté sans enregistrer un nouveau document jamais enregistré. Les modifications faites jusqu&apos;à %1 ont été conservées.

Le restaurer ? Il s&apos;ouvre comme un document modifié sans nom.</translation>
    </message>
    <message>
        <source>Quorvel stopped without saving your changes to %1. The changes made up to %2 were kept.

Restore them? The document opens with them as a changed document; the file is replaced only when you save it.</source>
        <translation>Quorvel s&apos;est arrêté sans enregistrer vos modifications de %1. Les modifications faites jusqu&apos;à %2 ont été conservées.

Les restaurer ? Le document s&apos;ouvre avec elles comme un document modifié ; le fichier n&apos;est remplacé que lorsque vous l&apos;enregistrez.</translation>
    </message>
    <message>
        <source>Recover unsaved changes</source>
        <translation>Récupérer les modifications non enregistrées</translation>
    </message>
    <message>
        <source>&amp;Restore the changes</source>
        <translation>&amp;Restaurer les modifications</translation>
    </message>
    <message>
        <source>&amp;Discard them</source>
        <translation>&amp;Les abandonner</translation>
    </message>
</context>
<context>
    <name>qv::document::RecoveryCopy</name>
    <message>
        <source>it is not a recovery copy</source>
        <translation>ce n&apos;est pas une copie de récupération</translation>
    </message>
    <message>
        <source>its description is damaged</source>
        <translation>sa description est endommagée</translation>
    </message>
    <message>
        <source>it is cut short or damaged</source>
        <translation>elle est tronquée ou endommagée</translation>
    </message>
</context>
<context>
    <name>qv::viewer::ResultsPanel</name>
    <message>
        <source>Search Results</source>
        <translation>Résultats de la recherche</translation>
    </message>
    <message>
        <source>Items found</source>
        <translation>Éléments trouvés</translation>
    </message>
    <message>
        <source>Items found: %1 (searching)</source>
        <translation>Éléments trouvés&#xa0;: %1 (recherche en cours)</translation>
    </message>
    <message>
        <source>Items found: %1</source>
        <translation>Éléments trouvés&#xa0;: %1</translation>
    </message>
</context>
<context>
    <name>qv::viewer::ViewerLinks</name>
    <message>
        <source>No item is titled &quot;%1&quot;</source>
        <extracomment>The status bar, after a click on a reference [[Title]] to an item that is not there.</extracomment>
        <translation>Aucun élément ne s&apos;intitule «&#xa0;%1&#xa0;»</translation>
    </message>
</context>
<context>
    <name>qv::viewer::ViewerMenus</name>
    <message>
        <source>Search results	CTRL+SHIFT+F</source>
        <translation>Résultats de la recherche	Ctrl+Maj+F</translation>
    </message>
    <message>
        <source>Back	ALT+LEFT</source>
        <translation>Précédent	Alt+Gauche</translation>
    </message>
    <message>
        <source>Forward	ALT+RIGHT</source>
        <translation>Suivant	Alt+Droite</translation>
    </message>
</context>
<context>
    <name>qvl</name>
    <message>
        <source>Usage:</source>
        <translation>Utilisation&#xa0;:</translation>
    </message>
    <message>
        <source>Commands:</source>
        <translation>Commandes&#xa0;:</translation>
    </message>
    <message>
        <source>  dump     Print the help file as JSON: {&quot;helpTitle&quot;: S, &quot;items&quot;: [{&quot;title&quot;: S,
           &quot;text&quot;: S, &quot;level&quot;: N, &quot;tabSpaces&quot;: N, &quot;wordWrap&quot;: N}, ...]} in file
           order, the strings converted from the code page to UTF-8.
</source>
        <extracomment>Keep the layout: the command in the first columns, its description from the 12th.</extracomment>
        <translation>  dump     Afficher le fichier d&apos;aide en JSON&#xa0;: {&quot;helpTitle&quot;: S, &quot;items&quot;: [{&quot;title&quot;: S,
           &quot;text&quot;: S, &quot;level&quot;: N, &quot;tabSpaces&quot;: N, &quot;wordWrap&quot;: N}, ...]} dans
           l&apos;ordre du fichier, les chaînes converties de la page de codes en
           UTF-8.
</translation>
    </message>
    <message>
        <source>  info     Print one line: items, topics, notes, help title and size.
           dump, info and outline also say on stderr when a save of FILE did
           not finish and left its earlier version beside it.
</source>
        <extracomment>Keep the layout: the command in the first columns, its description from the 12th.</extracomment>
        <translation>  info     Afficher une ligne&#xa0;: éléments, sujets, notes, titre de l&apos;aide et taille.
           dump, info et outline signalent aussi sur stderr qu&apos;un enregistrement
           de FILE n&apos;a pas abouti et a laissé sa version antérieure à côté.
</translation>
    </message>
    <message>
        <source>  outline  Print the titles, topics at column 0 and notes indented by two
           spaces (a note before the first topic stands at column 0).
</source>
        <extracomment>Keep the layout: the command in the first columns, its description from the 12th.</extracomment>
        <translation>  outline  Afficher les titres, les sujets en colonne 0 et les notes en retrait
           de deux espaces (une note avant le premier sujet est en colonne 0).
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
        <translation>  build    Construire un fichier d&apos;aide à partir d&apos;un plan Markdown en UTF-8. Une
           ligne &quot;# Titre&quot; commence un sujet et &quot;## Titre&quot; une note&#xa0;; le titre
           est le reste de la ligne, sans les espaces aux extrémités. &quot;#Titre&quot;,
           sans espace après le &apos;#&apos;, est du texte. Les lignes se terminent par
           LF, CR LF ou un CR seul. Les lignes jusqu&apos;au titre suivant forment le
           texte de l&apos;élément&#xa0;: les lignes vides du début et de la fin sont
           supprimées, et les lignes sont jointes par CR LF, tout autre
           caractère étant conservé. Chaque élément reçoit le niveau 0 (sujet)
           ou 1 (note), une tabulation tous les 8 caractères et le retour à la
           ligne activé. Du texte avant le premier titre, un titre de trois &apos;#&apos;
           ou plus, un caractère que la page de codes ne peut pas contenir et
           une chaîne de plus de 65535 octets sont des erreurs&#xa0;; en cas
           d&apos;erreur, rien n&apos;est écrit.
           Les lignes d&apos;un bloc de code délimité (d&apos;une ligne ``` ou ~~~ jusqu&apos;à
           sa clôture) sont du texte tel quel&#xa0;: jamais des titres, des
           commentaires qvl ou des échappements&#xa0;; un bloc jamais fermé est une
           erreur. Hors du code, des lignes &quot;&lt;!-- qvl: ... --&gt;&quot; portent ce que
           le Markdown simple ne sait pas dire (le titre de l&apos;aide, les niveaux,
           les formats, les lignes exactes), et une barre oblique inverse devant
           une ligne qui serait un titre, une clôture ou un tel commentaire en
           fait du texte&#xa0;; qvl export écrit les deux là où il le faut.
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
           Lire le Markdown tel que l&apos;écrivent d&apos;autres outils&#xa0;: &quot;#&quot; commence un
           sujet, &quot;##&quot; à &quot;######&quot; une note (un titre &quot;#&quot; peut être en retrait de
           trois espaces au plus et finir par une suite de &apos;#&apos;)&#xa0;; une ligne
           soulignée de &quot;===&quot; est un sujet, une ligne soulignée de &quot;---&quot; une
           note&#xa0;; le texte avant le premier titre devient un premier sujet
           portant le nom du fichier source&#xa0;; un bloc de métadonnées YAML en
           tête n&apos;est pas du texte, et son &quot;title:&quot; est le titre de l&apos;aide&#xa0;; un
           commentaire HTML sur plusieurs lignes (d&apos;une ligne commençant par
           &quot;&lt;!--&quot; à la ligne contenant &quot;--&gt;&quot;) est du texte comme un bloc de
           code, et un commentaire jamais fermé est une erreur.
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
           Lire un projet de documentation dans un seul fichier d&apos;aide&#xa0;: un
           dossier de fichiers Markdown (son index.md ou README.md d&apos;abord, puis
           les autres par nom, puis chaque sous-dossier, rangé sous son propre
           index), un projet MkDocs (les pages de sa nav, sinon de son dossier
           docs) ou un mdBook (les pages que lie son SUMMARY.md). Les titres de
           chaque page deviennent des sujets et des notes comme pour un fichier
           seul&#xa0;; les titres d&apos;une page imbriquée deviennent des notes du sujet
           au-dessus. Les titres perdent leur Markdown en ligne&#xa0;; les textes et
           leurs liens restent tels quels. Une page manquante (ignorée et
           signalée avec --replace), une page hors du dossier du projet ou
           nommée deux fois, et une boucle de projets inclus sont refusées, en
           nommant l&apos;entrée en cause.
</translation>
    </message>
    <message>
        <source>  export   Write the help file as Markdown that build turns back into the
           same file (--to markdown), or as one self-contained HTML page
           (--to html), in UTF-8 to standard output or to -o OUT. A string
           whose bytes the code page cannot read back unchanged is refused.
</source>
        <extracomment>Keep the layout: the command in the first columns, its description from the 12th.</extracomment>
        <translation>  export   Écrire le fichier d&apos;aide en Markdown que build retransforme en le même
           fichier (--to markdown), ou en une page HTML autonome (--to html), en
           UTF-8 sur la sortie standard ou dans -o OUT. Une chaîne dont la page
           de codes ne peut pas relire les octets à l&apos;identique est refusée.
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
        <translation>  print    Imprimer un élément dans le fichier PDF OUT.pdf, avec sur chaque page
           son titre et l&apos;en-tête &quot;Page N&quot;, et son texte coupé en lignes en
           dessous, comme l&apos;imprime sur papier la fenêtre principale (--style
           main, par défaut&#xa0;: 9 pt) ou la visionneuse (--style viewer&#xa0;: 10 pt,
           le titre en 12 pt souligné&#xa0;; un texte vide n&apos;imprime rien). N compte
           les éléments à partir de 1 dans l&apos;ordre du fichier&#xa0;; TEXT choisit le
           premier élément portant ce titre. Aucun affichage n&apos;est nécessaire.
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
        <translation>  publish  Publier toute l&apos;aide&#xa0;: --to pdf écrit un manuel PDF (une page de
           titre, la table des matières avec les numéros de page, chaque sujet
           en haut d&apos;une page suivi de ses notes, dans la mise en page de print,
           des signets et le titre de l&apos;aide comme titre)&#xa0;; --to html un site
           d&apos;aide web dans le dossier OUT (une page par élément avec le plan,
           des liens vers le précédent et le suivant, et une recherche qui
           s&apos;exécute dans le navigateur&#xa0;; rien n&apos;est chargé hors du dossier)&#xa0;;
           --to qthelp un projet Qt Help (.qhp) et, avec le qhelpgenerator de
           Qt, son .qch. Un dossier est écrit en entier ou pas du tout&#xa0;; un
           dossier contenant des fichiers qu&apos;aucun publish n&apos;a écrits est
           refusé.
           Sur un terminal, publish et build affichent leur progression.
</translation>
    </message>
    <message>
        <source>Options:</source>
        <translation>Options&#xa0;:</translation>
    </message>
    <message>
        <source>Exit status: 0 done, 1 a refused file or bad input, 2 a usage error.</source>
        <translation>Code de sortie&#xa0;: 0 terminé, 1 un fichier refusé ou une entrée incorrecte, 2 une erreur d&apos;utilisation.</translation>
    </message>
    <message>
        <source>           A source whose qvl comment before the first heading is
           &lt;!-- qvl: codePage=&quot;NAME&quot; --&gt; is built in that code page, whatever
           --codepage says, and its file names the page.
</source>
        <extracomment>Keep the layout: the description from the 12th column; &quot;&lt;!-- qvl: codePage=&quot;NAME&quot; --&gt;&quot; is typed as it is.</extracomment>
        <translation>           Une source dont le commentaire qvl avant le premier titre est
           &lt;!-- qvl: codePage=&quot;NAME&quot; --&gt; est construite dans cette page de codes,
           quoi que dise --codepage, et son fichier nomme la page.
</translation>
    </message>
    <message>
        <source>           The file is in UTF-8, which holds every character of the Markdown,
           unless --codepage NAME chooses another page; a file in a page other
           than the system&apos;s names its page, so that every reader takes it.
</source>
        <extracomment>Keep the layout: the description from the 12th column.</extracomment>
        <translation>           Le fichier est en UTF-8, qui contient tous les caractères du Markdown,
           sauf si --codepage NAME choisit une autre page&#xa0;; un fichier dans une
           page autre que celle du système nomme sa page, pour que chaque lecteur
           la lise correctement.
</translation>
    </message>
    <message>
        <source>           The Markdown of a file that names its code page names it too, so
           that build gives back the same page and the same bytes.
</source>
        <extracomment>Keep the layout: the description from the 12th column.</extracomment>
        <translation>           Le Markdown d&apos;un fichier qui nomme sa page de codes la nomme aussi, pour
           que build redonne la même page et les mêmes octets.
</translation>
    </message>
    <message>
        <source>  --codepage NAME    the code page of the file&apos;s strings, as iconv spells it
                     (CP1252, CP1251, ...); default: the system&apos;s, %1;
                     one that is not ASCII-compatible or keeps a shift
                     state (UTF-16, ISO-2022-JP, ...) is refused
</source>
        <extracomment>Keep the layout: each option in the first columns, its description from the 22nd; %1 is the system&apos;s code page.</extracomment>
        <translation>  --codepage NAME    la page de codes des chaînes du fichier, telle qu&apos;iconv
                     l&apos;écrit (CP1252, CP1251, ...)&#xa0;; par défaut&#xa0;: celle du
                     système, %1&#xa0;; une page qui n&apos;est pas compatible ASCII ou
                     qui garde un état de décalage (UTF-16, ISO-2022-JP, ...)
                     est refusée
</translation>
    </message>
    <message>
        <source>                     (build --import: UTF-8)
</source>
        <extracomment>Keep the layout: the description from the 22nd column.</extracomment>
        <translation>                     (build --import&#xa0;: UTF-8)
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
        <translation>  --help-title TEXT  le titre de l&apos;aide du fichier construit (par défaut&#xa0;:
                     celui que donne la source, sinon vide)
  --import           build&#xa0;: lire le Markdown tel que l&apos;écrivent d&apos;autres outils
  --replace          build&#xa0;: écrire &apos;?&apos; pour chaque caractère que la page de
                     codes ne peut pas contenir, et indiquer combien par
                     élément sur stderr
  --levels auto      build --import&#xa0;: les niveaux de chaque fichier d&apos;après ses
                     propres titres&#xa0;: un unique titre de premier niveau est le
                     sujet, ses sections ## les notes, les titres plus profonds
                     restent dans le texte de leur note (sans cette option&#xa0;:
                     # un sujet, ## à ###### des notes)
  --to FORMAT        export&#xa0;: markdown ou html&#xa0;; publish&#xa0;: pdf, html ou qthelp
  --item N           print&#xa0;: le numéro de l&apos;élément, compté à partir de 1 dans
                     l&apos;ordre du fichier
  --title TEXT       print&#xa0;: le premier élément portant ce titre
  --style STYLE      print, publish&#xa0;: main (par défaut) ou viewer
  --paper SIZE       print, publish&#xa0;: Letter ou A4 (par défaut&#xa0;: le papier
                     usuel des paramètres régionaux)
  -o OUT             le fichier qu&apos;écrit build, export ou print, remplacé en
                     entier, ou le dossier qu&apos;écrit publish&#xa0;; export -o -
                     écrit sur la sortie standard
  --help             afficher cette aide
  --version          afficher la version de qvl
</translation>
    </message>
</context>
<context>
    <name>qvl-view</name>
    <message>
        <source>[options] FILE [TITLE]</source>
        <extracomment>What follows the program&apos;s name on the help&apos;s usage line.</extracomment>
        <translation>[options] FILE [TITLE]</translation>
    </message>
    <message>
        <source>Shows a Quorvel help file (.qvl) read-only: its outline, the selected item&apos;s
text and a search through the texts.

Exit status: 0 when the file was shown, 1 when it cannot be shown (the
viewer says so in a message box), 2 for a mistake on the command line.</source>
        <translation>Affiche un fichier d&apos;aide Quorvel (.qvl) en lecture seule&#xa0;: son plan, le texte
de l&apos;élément choisi et une recherche dans les textes.

Code de sortie&#xa0;: 0 si le fichier a été affiché, 1 s&apos;il ne peut pas l&apos;être (la
visionneuse le signale dans une boîte de message), 2 pour une erreur dans la
ligne de commande.</translation>
    </message>
    <message>
        <source>The help file to show.</source>
        <translation>Le fichier d&apos;aide à afficher.</translation>
    </message>
    <message>
        <source>The window&apos;s caption (default: &quot;%1&quot;).</source>
        <extracomment>&quot;Application Help&quot; is the viewer&apos;s own caption, as the viewer window shows it.</extracomment>
        <translation>Le titre de la fenêtre (par défaut&#xa0;: «&#xa0;%1&#xa0;»).</translation>
    </message>
    <message>
        <source>Open at the first item titled TITLE (letter case counts); an unknown title opens at the first item.</source>
        <translation>Ouvrir au premier élément intitulé TITLE (la casse compte)&#xa0;; un titre inconnu ouvre au premier élément.</translation>
    </message>
    <message>
        <source>Open at item N (1 is the file&apos;s first item); a number past the last opens at the first item.</source>
        <translation>Ouvrir à l&apos;élément N (1 est le premier élément du fichier)&#xa0;; un nombre au-delà du dernier ouvre au premier élément.</translation>
    </message>
    <message>
        <source>Missing FILE.</source>
        <translation>FILE manquant.</translation>
    </message>
    <message>
        <source>Too many arguments: only FILE and TITLE are read.</source>
        <translation>Trop d&apos;arguments&#xa0;: seuls FILE et TITLE sont lus.</translation>
    </message>
    <message>
        <source>Give either --topic or --item, not both.</source>
        <translation>Indiquez --topic ou --item, pas les deux.</translation>
    </message>
    <message>
        <source>--topic needs a title.</source>
        <translation>--topic demande un titre.</translation>
    </message>
    <message>
        <source>--item needs a whole number from 1: %1</source>
        <extracomment>%1 is what was given instead.</extracomment>
        <translation>--item demande un nombre entier à partir de 1&#xa0;: %1</translation>
    </message>
</context>
</TS>
