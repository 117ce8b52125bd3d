<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de">
<context>
    <name>AppInfo</name>
    <message>
        <source>Version %1</source>
        <extracomment>Shown by the splash window and the About box; %1 is the version number (1.0.0).</extracomment>
        <translation>Version %1</translation>
    </message>
</context>
<context>
    <name>CommandLine</name>
    <message>
        <source>Usage: %1 [QT-OPTION...]
Explorer-style desktop shell with web-browser windows.

  -h, --help     show this help and exit
  -v, --version  show the version and exit

The program takes no other arguments. The options every Qt program
takes are accepted, such as -platform NAME, -display DISPLAY,
-style STYLE and -reverse; the manual page lists them.
</source>
        <extracomment>lumivar --help. %1 is the command&apos;s name; the options (-h, --help, -platform, ...) stay as they are, their descriptions start in the same column, lines stay short.</extracomment>
        <translation>Aufruf: %1 [QT-OPTION...]
Explorer-artige Arbeitsoberfläche mit Webbrowser-Fenstern.

  -h, --help     diese Hilfe anzeigen und beenden
  -v, --version  die Version anzeigen und beenden

Das Programm nimmt keine weiteren Argumente an. Die Optionen, die jedes
Qt-Programm annimmt, werden akzeptiert, etwa -platform NAME,
-display DISPLAY, -style STYLE und -reverse; die Handbuchseite nennt sie.
</translation>
    </message>
    <message>
        <source>unexpected argument &apos;%1&apos;: the program takes no arguments</source>
        <extracomment>%1 is the argument as given.</extracomment>
        <translation>unerwartetes Argument &apos;%1&apos;: das Programm nimmt keine Argumente an</translation>
    </message>
    <message>
        <source>unknown option &apos;%1&apos; (%2 --help lists the options)</source>
        <extracomment>%1 is the option as given, %2 the command&apos;s name; --help stays as it is.</extracomment>
        <translation>unbekannte Option &apos;%1&apos; (%2 --help nennt die Optionen)</translation>
    </message>
    <message>
        <source>option &apos;%1&apos; needs a value</source>
        <extracomment>%1 is one of Qt&apos;s options (-platform, -display, ...).</extracomment>
        <translation>Option &apos;%1&apos; benötigt einen Wert</translation>
    </message>
</context>
<context>
    <name>PluginLoader</name>
    <message>
        <source>%1: no such file</source>
        <translation>%1: Datei nicht vorhanden</translation>
    </message>
    <message>
        <source>%1 is not a directory</source>
        <translation>%1 ist kein Ordner</translation>
    </message>
    <message>
        <source>%1 is owned by neither root nor the user</source>
        <translation>%1 gehört weder root noch dem Benutzer</translation>
    </message>
    <message>
        <source>%1 is writable by others than its owner</source>
        <translation>%1 ist auch für andere als seinen Eigentümer beschreibbar</translation>
    </message>
    <message>
        <source>%1 would be loaded in place of %2</source>
        <translation>%1 würde an Stelle von %2 geladen</translation>
    </message>
    <message>
        <source>%1 is not a file</source>
        <translation>%1 ist keine Datei</translation>
    </message>
    <message>
        <source>%1: the plugin provides %2, not %3</source>
        <translation>%1: das Modul bietet %2, nicht %3</translation>
    </message>
    <message>
        <source>%1: the plugin requires %2, which this program does not provide</source>
        <translation>%1: das Modul verlangt %2, was dieses Programm nicht bietet</translation>
    </message>
    <message>
        <source>a step with no name</source>
        <translation>einen Schritt ohne Namen</translation>
    </message>
    <message>
        <source>%1: the plugin does not provide %2</source>
        <translation>%1: das Modul bietet %2 nicht</translation>
    </message>
    <message>
        <source>%1 was replaced after it was read in; restart the program to use the new one</source>
        <translation>%1 wurde ersetzt, nachdem es eingelesen war; starten Sie das Programm neu, um die neue Datei zu verwenden</translation>
    </message>
</context>
<context>
    <name>QGuiApplication</name>
    <message>
        <source>QT_LAYOUT_DIRECTION</source>
        <extracomment>&quot;RTL&quot; for a language written right to left, &quot;LTR&quot; for every other one.</extracomment>
        <translation>LTR</translation>
    </message>
</context>
<context>
    <name>frmAbout</name>
    <message>
        <source>About %1</source>
        <extracomment>The About box&apos;s caption; %1 is the program&apos;s name, Lumivar, which stays as it is.</extracomment>
        <translation>Über %1</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>&amp;System Info...</source>
        <extracomment>Starts the system&apos;s information tool; the access key must differ from the box&apos;s others.</extracomment>
        <translation>&amp;Systeminfo...</translation>
    </message>
    <message>
        <source>App Description</source>
        <translation>Programmbeschreibung</translation>
    </message>
    <message>
        <source>Warning: ...</source>
        <extracomment>The box&apos;s disclaimer, a placeholder text that ends in an ellipsis.</extracomment>
        <translation>Warnung: ...</translation>
    </message>
    <message>
        <source>System Information Is Unavailable At This Time</source>
        <translation>Systeminformationen sind zurzeit nicht verfügbar</translation>
    </message>
    <message>
        <source>Application icon</source>
        <translation>Programmsymbol</translation>
    </message>
</context>
<context>
    <name>frmBrowser</name>
    <message>
        <source>&amp;Address:</source>
        <extracomment>The label of the address box; its access key moves the focus there.</extracomment>
        <translation>&amp;Adresse:</translation>
    </message>
    <message>
        <source>Back</source>
        <extracomment>A toolbar button&apos;s tip; the English text is also the button&apos;s key, which stays.</extracomment>
        <translation>Zurück</translation>
    </message>
    <message>
        <source>Forward</source>
        <extracomment>A toolbar button&apos;s tip; the English text is also the button&apos;s key, which stays.</extracomment>
        <translation>Vorwärts</translation>
    </message>
    <message>
        <source>Stop</source>
        <extracomment>A toolbar button&apos;s tip; the English text is also the button&apos;s key, which stays.</extracomment>
        <translation>Stopp</translation>
    </message>
    <message>
        <source>Refresh</source>
        <extracomment>A toolbar button&apos;s tip; the English text is also the button&apos;s key, which stays.</extracomment>
        <translation>Neu laden</translation>
    </message>
    <message>
        <source>Home</source>
        <extracomment>A toolbar button&apos;s tip; the English text is also the button&apos;s key, which stays.</extracomment>
        <translation>Startseite</translation>
    </message>
    <message>
        <source>Search</source>
        <extracomment>A toolbar button&apos;s tip; the English text is also the button&apos;s key, which stays.</extracomment>
        <translation>Suchen</translation>
    </message>
    <message>
        <source>Working...</source>
        <extracomment>The caption while a page loads.</extracomment>
        <translation>Wird geladen...</translation>
    </message>
    <message>
        <source>Page stopped</source>
        <extracomment>The caption of the notice a page leaves when it stopped working.</extracomment>
        <translation>Seite angehalten</translation>
    </message>
    <message>
        <source>en</source>
        <comment>The language code of this catalogue&apos;s language</comment>
        <translation>de</translation>
    </message>
    <message>
        <source>This page stopped</source>
        <translation>Diese Seite wurde angehalten</translation>
    </message>
    <message>
        <source>The page stopped working before it could be shown:</source>
        <translation>Die Seite funktionierte nicht mehr, bevor sie angezeigt werden konnte:</translation>
    </message>
    <message>
        <source>Refresh loads it again.</source>
        <extracomment>Refresh is the toolbar button that loads the page again.</extracomment>
        <translation>„Neu laden“ lädt sie erneut.</translation>
    </message>
    <message>
        <source>The page at %1 says</source>
        <translation>Die Seite %1 meldet</translation>
    </message>
</context>
<context>
    <name>frmMain</name>
    <message>
        <source>Add &apos;%1&apos; code.</source>
        <extracomment>%1 is the name of the command&apos;s handler (mnuFileFind_Click), which stays as it is.</extracomment>
        <translation>Code für „%1“ hinzufügen.</translation>
    </message>
    <message>
        <source>Add &apos;%1&apos; button code.</source>
        <extracomment>%1 is the toolbar button&apos;s key (Back, Forward), which stays as it is.</extracomment>
        <translation>Code für die Schaltfläche „%1“ hinzufügen.</translation>
    </message>
    <message>
        <source>Open</source>
        <extracomment>The title of the Open dialog.</extracomment>
        <translation>Öffnen</translation>
    </message>
    <message>
        <source>All Files (*.*)</source>
        <extracomment>The Open dialog&apos;s file type; keep &quot;(*.*)&quot;.</extracomment>
        <translation>Alle Dateien (*.*)</translation>
    </message>
    <message>
        <source>the program is ending</source>
        <translation>das Programm wird beendet</translation>
    </message>
    <message>
        <source>The web browser could not be started.</source>
        <translation>Der Webbrowser konnte nicht gestartet werden.</translation>
    </message>
    <message>
        <source> TreeView:</source>
        <extracomment>The title above the tree pane, with its leading blank; a screen reader names the pane after it without the blank and the colon.</extracomment>
        <translation> Baumansicht:</translation>
    </message>
    <message>
        <source> ListView:</source>
        <extracomment>The title above the list pane, with its leading blank.</extracomment>
        <translation> Listenansicht:</translation>
    </message>
    <message>
        <source>Splitter</source>
        <extracomment>The accessible name of the divider between the two panes.</extracomment>
        <translation>Trennleiste</translation>
    </message>
    <message>
        <source>Divides the TreeView and ListView panes; its number is the TreeView pane&apos;s width in percent of both. F8 reaches it, Left and Right move it, Enter keeps the new place and Escape puts it back.</source>
        <extracomment>Read by screen readers after the splitter&apos;s number; F8, Left, Right, Enter and Escape are keys.</extracomment>
        <translation>Teilt die Bereiche Baumansicht und Listenansicht; die Zahl ist die Breite der Baumansicht in Prozent beider Bereiche. Mit F8 wird sie erreicht, die Pfeiltasten links/rechts verschieben sie, die Eingabetaste behält die neue Position, Esc setzt sie zurück.</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Datei</translation>
    </message>
    <message>
        <source>&amp;Open...</source>
        <translation>&amp;Öffnen...</translation>
    </message>
    <message>
        <source>&amp;Find</source>
        <translation>&amp;Suchen</translation>
    </message>
    <message>
        <source>Sen&amp;d to</source>
        <translation>Senden &amp;an</translation>
    </message>
    <message>
        <source>&amp;New</source>
        <translation>&amp;Neu</translation>
    </message>
    <message>
        <source>&amp;Delete</source>
        <translation>&amp;Löschen</translation>
    </message>
    <message>
        <source>Rena&amp;me</source>
        <translation>&amp;Umbenennen</translation>
    </message>
    <message>
        <source>Propert&amp;ies</source>
        <translation>&amp;Eigenschaften</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>S&amp;chließen</translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation>&amp;Bearbeiten</translation>
    </message>
    <message>
        <source>&amp;Undo</source>
        <translation>&amp;Rückgängig</translation>
    </message>
    <message>
        <source>Cu&amp;t</source>
        <translation>Aus&amp;schneiden</translation>
    </message>
    <message>
        <source>&amp;Copy</source>
        <translation>&amp;Kopieren</translation>
    </message>
    <message>
        <source>&amp;Paste</source>
        <translation>Ein&amp;fügen</translation>
    </message>
    <message>
        <source>Paste &amp;Special...</source>
        <translation>&amp;Inhalte einfügen...</translation>
    </message>
    <message>
        <source>Select &amp;All</source>
        <translation>&amp;Alles auswählen</translation>
    </message>
    <message>
        <source>&amp;Invert Selection</source>
        <translation>Auswahl &amp;umkehren</translation>
    </message>
    <message>
        <source>&amp;View</source>
        <translation>&amp;Ansicht</translation>
    </message>
    <message>
        <source>&amp;Toolbar</source>
        <translation>Werk&amp;zeugleiste</translation>
    </message>
    <message>
        <source>Status &amp;Bar</source>
        <translation>&amp;Statusleiste</translation>
    </message>
    <message>
        <source>Lar&amp;ge Icons</source>
        <translation>&amp;Große Symbole</translation>
    </message>
    <message>
        <source>S&amp;mall Icons</source>
        <translation>&amp;Kleine Symbole</translation>
    </message>
    <message>
        <source>&amp;List</source>
        <translation>&amp;Liste</translation>
    </message>
    <message>
        <source>&amp;Details</source>
        <translation>&amp;Details</translation>
    </message>
    <message>
        <source>Arrange &amp;Icons</source>
        <translation>Symbole a&amp;nordnen</translation>
    </message>
    <message>
        <source>&amp;Refresh</source>
        <translation>&amp;Aktualisieren</translation>
    </message>
    <message>
        <source>&amp;Options...</source>
        <translation>&amp;Optionen...</translation>
    </message>
    <message>
        <source>&amp;Web Browser</source>
        <translation>&amp;Webbrowser</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Hilfe</translation>
    </message>
    <message>
        <source>&amp;Contents</source>
        <translation>&amp;Inhalt</translation>
    </message>
    <message>
        <source>&amp;Search For Help On...</source>
        <translation>&amp;Hilfe durchsuchen...</translation>
    </message>
    <message>
        <source>&amp;About </source>
        <extracomment>Help &gt; About; the blank at the end belongs to the item&apos;s text.</extracomment>
        <translation>&amp;Über </translation>
    </message>
    <message>
        <source>Back</source>
        <extracomment>A toolbar button&apos;s tip; the English text is also the button&apos;s key, which stays.</extracomment>
        <translation>Zurück</translation>
    </message>
    <message>
        <source>Forward</source>
        <extracomment>A toolbar button&apos;s tip; the English text is also the button&apos;s key, which stays.</extracomment>
        <translation>Vorwärts</translation>
    </message>
    <message>
        <source>Cut</source>
        <extracomment>A toolbar button&apos;s tip; the English text is also the button&apos;s key, which stays.</extracomment>
        <translation>Ausschneiden</translation>
    </message>
    <message>
        <source>Copy</source>
        <extracomment>A toolbar button&apos;s tip; the English text is also the button&apos;s key, which stays.</extracomment>
        <translation>Kopieren</translation>
    </message>
    <message>
        <source>Paste</source>
        <extracomment>A toolbar button&apos;s tip; the English text is also the button&apos;s key, which stays.</extracomment>
        <translation>Einfügen</translation>
    </message>
    <message>
        <source>Delete</source>
        <extracomment>A toolbar button&apos;s tip; the English text is also the button&apos;s key, which stays.</extracomment>
        <translation>Löschen</translation>
    </message>
    <message>
        <source>Properties</source>
        <extracomment>A toolbar button&apos;s tip; the English text is also the button&apos;s key, which stays.</extracomment>
        <translation>Eigenschaften</translation>
    </message>
    <message>
        <source>Status</source>
        <extracomment>The status bar&apos;s text panel.</extracomment>
        <translation>Status</translation>
    </message>
    <message>
        <source>Unable to display Help Contents. There is no Help associated with this project.</source>
        <translation>Der Hilfeinhalt kann nicht angezeigt werden. Diesem Projekt ist keine Hilfe zugeordnet.</translation>
    </message>
    <message>
        <source>View Large Icons</source>
        <extracomment>A view button&apos;s tip; the English text is also the button&apos;s key, which stays.</extracomment>
        <translation>Große Symbole</translation>
    </message>
    <message>
        <source>View Small Icons</source>
        <extracomment>A view button&apos;s tip; the English text is also the button&apos;s key, which stays.</extracomment>
        <translation>Kleine Symbole</translation>
    </message>
    <message>
        <source>View List</source>
        <extracomment>A view button&apos;s tip; the English text is also the button&apos;s key, which stays.</extracomment>
        <translation>Liste</translation>
    </message>
    <message>
        <source>View Details</source>
        <extracomment>A view button&apos;s tip; the English text is also the button&apos;s key, which stays.</extracomment>
        <translation>Details</translation>
    </message>
</context>
<context>
    <name>frmSplash</name>
    <message>
        <source>The version of this copy of the program</source>
        <translation>Die Version dieser Kopie des Programms</translation>
    </message>
    <message>
        <source>Free software for everyone at this desktop</source>
        <translation>Freie Software für alle an diesem Rechner</translation>
    </message>
    <message>
        <source>Lumivar may be used, shared and changed freely</source>
        <translation>Lumivar darf frei benutzt, weitergegeben und verändert werden</translation>
    </message>
    <message>
        <source>Explorer Shell</source>
        <translation>Explorer-Shell</translation>
    </message>
    <message>
        <source>for Linux</source>
        <translation>für Linux</translation>
    </message>
    <message>
        <source>Copyright © 2026</source>
        <translation>Copyright © 2026</translation>
    </message>
    <message>
        <source>The Lumivar developers</source>
        <translation>Die Lumivar-Entwickler</translation>
    </message>
    <message>
        <source>This program comes with no warranty of any kind.</source>
        <translation>Für dieses Programm besteht keinerlei Gewährleistung.</translation>
    </message>
</context>
<context>
    <name>platform</name>
    <message>
        <source>Invalid procedure call or argument</source>
        <translation>Ungültiger Prozeduraufruf oder ungültiges Argument</translation>
    </message>
    <message>
        <source>File not found: %1</source>
        <translation>Datei nicht gefunden: %1</translation>
    </message>
    <message>
        <source>Cannot start %1</source>
        <translation>%1 kann nicht gestartet werden</translation>
    </message>
</context>
</TS>
