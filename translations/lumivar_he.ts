<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="he">
<context>
    <name>AppInfo</name>
    <message>
        <source>Version %1</source>
        <extracomment>Shown by the splash window and the About box; %1 is the version number (1.0.0).</extracomment>
        <translation>גרסה %1</translation>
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
        <translation>שימוש: %1 [QT-OPTION...]
מעטפת שולחן עבודה בסגנון סייר עם חלונות דפדפן אינטרנט.

  -h, --help     הצגת עזרה זו ויציאה
  -v, --version  הצגת הגרסה ויציאה

התוכנית אינה מקבלת ארגומנטים אחרים. האפשרויות שכל תוכנית Qt
מקבלת מתקבלות, כגון -platform NAME, -display DISPLAY,
-style STYLE או -reverse; דף העזר (man) מפרט אותן.
</translation>
    </message>
    <message>
        <source>unexpected argument &apos;%1&apos;: the program takes no arguments</source>
        <extracomment>%1 is the argument as given.</extracomment>
        <translation>ארגומנט לא צפוי &apos;%1&apos;: התוכנית אינה מקבלת ארגומנטים</translation>
    </message>
    <message>
        <source>unknown option &apos;%1&apos; (%2 --help lists the options)</source>
        <extracomment>%1 is the option as given, %2 the command&apos;s name; --help stays as it is.</extracomment>
        <translation>אפשרות לא מוכרת &apos;%1&apos; (הפקודה %2 --help מפרטת את האפשרויות)</translation>
    </message>
    <message>
        <source>option &apos;%1&apos; needs a value</source>
        <extracomment>%1 is one of Qt&apos;s options (-platform, -display, ...).</extracomment>
        <translation>האפשרות &apos;%1&apos; דורשת ערך</translation>
    </message>
</context>
<context>
    <name>PluginLoader</name>
    <message>
        <source>%1: no such file</source>
        <translation>%1: אין קובץ כזה</translation>
    </message>
    <message>
        <source>%1 is not a directory</source>
        <translation>%1 אינו תיקייה</translation>
    </message>
    <message>
        <source>%1 is owned by neither root nor the user</source>
        <translation>%1 אינו שייך למשתמש root וגם לא למשתמש הנוכחי</translation>
    </message>
    <message>
        <source>%1 is writable by others than its owner</source>
        <translation>גם משתמשים שאינם הבעלים יכולים לכתוב אל %1</translation>
    </message>
    <message>
        <source>%1 would be loaded in place of %2</source>
        <translation>%1 ייטען במקום %2</translation>
    </message>
    <message>
        <source>%1 is not a file</source>
        <translation>%1 אינו קובץ</translation>
    </message>
    <message>
        <source>%1: the plugin provides %2, not %3</source>
        <translation>%1: התוסף מספק את %2 ולא את %3</translation>
    </message>
    <message>
        <source>%1: the plugin requires %2, which this program does not provide</source>
        <translation>%1: התוסף דורש %2, שתוכנית זו אינה מספקת</translation>
    </message>
    <message>
        <source>a step with no name</source>
        <translation>שלב ללא שם</translation>
    </message>
    <message>
        <source>%1: the plugin does not provide %2</source>
        <translation>%1: התוסף אינו מספק %2</translation>
    </message>
    <message>
        <source>%1 was replaced after it was read in; restart the program to use the new one</source>
        <translation>%1 הוחלף לאחר שנקרא; יש להפעיל מחדש את התוכנית כדי להשתמש בקובץ החדש</translation>
    </message>
</context>
<context>
    <name>QGuiApplication</name>
    <message>
        <source>QT_LAYOUT_DIRECTION</source>
        <extracomment>&quot;RTL&quot; for a language written right to left, &quot;LTR&quot; for every other one.</extracomment>
        <translation>RTL</translation>
    </message>
</context>
<context>
    <name>frmAbout</name>
    <message>
        <source>About %1</source>
        <extracomment>The About box&apos;s caption; %1 is the program&apos;s name, Lumivar, which stays as it is.</extracomment>
        <translation>אודות %1</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>אישור</translation>
    </message>
    <message>
        <source>&amp;System Info...</source>
        <extracomment>Starts the system&apos;s information tool; the access key must differ from the box&apos;s others.</extracomment>
        <translation>&amp;מידע מערכת...</translation>
    </message>
    <message>
        <source>App Description</source>
        <translation>תיאור היישום</translation>
    </message>
    <message>
        <source>Warning: ...</source>
        <extracomment>The box&apos;s disclaimer, a placeholder text that ends in an ellipsis.</extracomment>
        <translation>אזהרה: ...</translation>
    </message>
    <message>
        <source>System Information Is Unavailable At This Time</source>
        <translation>מידע המערכת אינו זמין כעת</translation>
    </message>
    <message>
        <source>Application icon</source>
        <translation>סמל היישום</translation>
    </message>
</context>
<context>
    <name>frmBrowser</name>
    <message>
        <source>&amp;Address:</source>
        <extracomment>The label of the address box; its access key moves the focus there.</extracomment>
        <translation>&amp;כתובת:</translation>
    </message>
    <message>
        <source>Back</source>
        <extracomment>A toolbar button&apos;s tip; the English text is also the button&apos;s key, which stays.</extracomment>
        <translation>חזרה</translation>
    </message>
    <message>
        <source>Forward</source>
        <extracomment>A toolbar button&apos;s tip; the English text is also the button&apos;s key, which stays.</extracomment>
        <translation>קדימה</translation>
    </message>
    <message>
        <source>Stop</source>
        <extracomment>A toolbar button&apos;s tip; the English text is also the button&apos;s key, which stays.</extracomment>
        <translation>עצירה</translation>
    </message>
    <message>
        <source>Refresh</source>
        <extracomment>A toolbar button&apos;s tip; the English text is also the button&apos;s key, which stays.</extracomment>
        <translation>טעינה מחדש</translation>
    </message>
    <message>
        <source>Home</source>
        <extracomment>A toolbar button&apos;s tip; the English text is also the button&apos;s key, which stays.</extracomment>
        <translation>דף הבית</translation>
    </message>
    <message>
        <source>Search</source>
        <extracomment>A toolbar button&apos;s tip; the English text is also the button&apos;s key, which stays.</extracomment>
        <translation>חיפוש</translation>
    </message>
    <message>
        <source>Working...</source>
        <extracomment>The caption while a page loads.</extracomment>
        <translation>בטעינה...</translation>
    </message>
    <message>
        <source>Page stopped</source>
        <extracomment>The caption of the notice a page leaves when it stopped working.</extracomment>
        <translation>הדף נעצר</translation>
    </message>
    <message>
        <source>en</source>
        <comment>The language code of this catalogue&apos;s language</comment>
        <translation>he</translation>
    </message>
    <message>
        <source>This page stopped</source>
        <translation>דף זה נעצר</translation>
    </message>
    <message>
        <source>The page stopped working before it could be shown:</source>
        <translation>הדף הפסיק לפעול לפני שניתן היה להציג אותו:</translation>
    </message>
    <message>
        <source>Refresh loads it again.</source>
        <extracomment>Refresh is the toolbar button that loads the page again.</extracomment>
        <translation>לחיצה על &quot;טעינה מחדש&quot; תטען אותו שוב.</translation>
    </message>
    <message>
        <source>The page at %1 says</source>
        <translation>הודעה מהדף %1</translation>
    </message>
</context>
<context>
    <name>frmMain</name>
    <message>
        <source>Add &apos;%1&apos; code.</source>
        <extracomment>%1 is the name of the command&apos;s handler (mnuFileFind_Click), which stays as it is.</extracomment>
        <translation>יש להוסיף קוד עבור &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>Add &apos;%1&apos; button code.</source>
        <extracomment>%1 is the toolbar button&apos;s key (Back, Forward), which stays as it is.</extracomment>
        <translation>יש להוסיף קוד עבור הכפתור &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>Open</source>
        <extracomment>The title of the Open dialog.</extracomment>
        <translation>פתיחה</translation>
    </message>
    <message>
        <source>All Files (*.*)</source>
        <extracomment>The Open dialog&apos;s file type; keep &quot;(*.*)&quot;.</extracomment>
        <translation>כל הקבצים (*.*)</translation>
    </message>
    <message>
        <source>the program is ending</source>
        <translation>התוכנית מסתיימת</translation>
    </message>
    <message>
        <source>The web browser could not be started.</source>
        <translation>לא ניתן היה להפעיל את דפדפן האינטרנט.</translation>
    </message>
    <message>
        <source> TreeView:</source>
        <extracomment>The title above the tree pane, with its leading blank; a screen reader names the pane after it without the blank and the colon.</extracomment>
        <translation> תצוגת עץ:</translation>
    </message>
    <message>
        <source> ListView:</source>
        <extracomment>The title above the list pane, with its leading blank.</extracomment>
        <translation> תצוגת רשימה:</translation>
    </message>
    <message>
        <source>Splitter</source>
        <extracomment>The accessible name of the divider between the two panes.</extracomment>
        <translation>פס מפריד</translation>
    </message>
    <message>
        <source>Divides the TreeView and ListView panes; its number is the TreeView pane&apos;s width in percent of both. F8 reaches it, Left and Right move it, Enter keeps the new place and Escape puts it back.</source>
        <extracomment>Read by screen readers after the splitter&apos;s number; F8, Left, Right, Enter and Escape are keys.</extracomment>
        <translation>מפריד בין החלוניות תצוגת עץ ותצוגת רשימה; המספר הוא רוחב החלונית תצוגת עץ באחוזים משתי החלוניות. המקש F8 מעביר אליו, מקשי החצים שמאלה וימינה מזיזים אותו, Enter שומר את המיקום החדש ו־Esc מחזיר אותו למקומו.</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;קובץ</translation>
    </message>
    <message>
        <source>&amp;Open...</source>
        <translation>&amp;פתיחה...</translation>
    </message>
    <message>
        <source>&amp;Find</source>
        <translation>&amp;חיפוש</translation>
    </message>
    <message>
        <source>Sen&amp;d to</source>
        <translation>ש&amp;ליחה אל</translation>
    </message>
    <message>
        <source>&amp;New</source>
        <translation>ח&amp;דש</translation>
    </message>
    <message>
        <source>&amp;Delete</source>
        <translation>&amp;מחיקה</translation>
    </message>
    <message>
        <source>Rena&amp;me</source>
        <translation>&amp;שינוי שם</translation>
    </message>
    <message>
        <source>Propert&amp;ies</source>
        <translation>מ&amp;אפיינים</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>&amp;סגירה</translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation>ע&amp;ריכה</translation>
    </message>
    <message>
        <source>&amp;Undo</source>
        <translation>&amp;ביטול פעולה</translation>
    </message>
    <message>
        <source>Cu&amp;t</source>
        <translation>&amp;גזירה</translation>
    </message>
    <message>
        <source>&amp;Copy</source>
        <translation>הע&amp;תקה</translation>
    </message>
    <message>
        <source>&amp;Paste</source>
        <translation>ה&amp;דבקה</translation>
    </message>
    <message>
        <source>Paste &amp;Special...</source>
        <translation>הדבקה &amp;מיוחדת...</translation>
    </message>
    <message>
        <source>Select &amp;All</source>
        <translation>בחירת ה&amp;כול</translation>
    </message>
    <message>
        <source>&amp;Invert Selection</source>
        <translation>&amp;היפוך הבחירה</translation>
    </message>
    <message>
        <source>&amp;View</source>
        <translation>&amp;תצוגה</translation>
    </message>
    <message>
        <source>&amp;Toolbar</source>
        <translation>&amp;סרגל כלים</translation>
    </message>
    <message>
        <source>Status &amp;Bar</source>
        <translation>&amp;שורת מצב</translation>
    </message>
    <message>
        <source>Lar&amp;ge Icons</source>
        <translation>סמלים &amp;גדולים</translation>
    </message>
    <message>
        <source>S&amp;mall Icons</source>
        <translation>סמלים &amp;קטנים</translation>
    </message>
    <message>
        <source>&amp;List</source>
        <translation>&amp;רשימה</translation>
    </message>
    <message>
        <source>&amp;Details</source>
        <translation>&amp;פרטים</translation>
    </message>
    <message>
        <source>Arrange &amp;Icons</source>
        <translation>סידור ס&amp;מלים</translation>
    </message>
    <message>
        <source>&amp;Refresh</source>
        <translation>ר&amp;ענון</translation>
    </message>
    <message>
        <source>&amp;Options...</source>
        <translation>&amp;אפשרויות...</translation>
    </message>
    <message>
        <source>&amp;Web Browser</source>
        <translation>&amp;דפדפן אינטרנט</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;עזרה</translation>
    </message>
    <message>
        <source>&amp;Contents</source>
        <translation>&amp;תוכן העניינים</translation>
    </message>
    <message>
        <source>&amp;Search For Help On...</source>
        <translation>&amp;חיפוש בעזרה...</translation>
    </message>
    <message>
        <source>&amp;About </source>
        <extracomment>Help &gt; About; the blank at the end belongs to the item&apos;s text.</extracomment>
        <translation>&amp;אודות </translation>
    </message>
    <message>
        <source>Back</source>
        <extracomment>A toolbar button&apos;s tip; the English text is also the button&apos;s key, which stays.</extracomment>
        <translation>חזרה</translation>
    </message>
    <message>
        <source>Forward</source>
        <extracomment>A toolbar button&apos;s tip; the English text is also the button&apos;s key, which stays.</extracomment>
        <translation>קדימה</translation>
    </message>
    <message>
        <source>Cut</source>
        <extracomment>A toolbar button&apos;s tip; the English text is also the button&apos;s key, which stays.</extracomment>
        <translation>גזירה</translation>
    </message>
    <message>
        <source>Copy</source>
        <extracomment>A toolbar button&apos;s tip; the English text is also the button&apos;s key, which stays.</extracomment>
        <translation>העתקה</translation>
    </message>
    <message>
        <source>Paste</source>
        <extracomment>A toolbar button&apos;s tip; the English text is also the button&apos;s key, which stays.</extracomment>
        <translation>הדבקה</translation>
    </message>
    <message>
        <source>Delete</source>
        <extracomment>A toolbar button&apos;s tip; the English text is also the button&apos;s key, which stays.</extracomment>
        <translation>מחיקה</translation>
    </message>
    <message>
        <source>Properties</source>
        <extracomment>A toolbar button&apos;s tip; the English text is also the button&apos;s key, which stays.</extracomment>
        <translation>מאפיינים</translation>
    </message>
    <message>
        <source>Status</source>
        <extracomment>The status bar&apos;s text panel.</extracomment>
        <translation>מצב</translation>
    </message>
    <message>
        <source>Unable to display Help Contents. There is no Help associated with this project.</source>
        <translation>לא ניתן להציג את תוכן העזרה. אין עזרה המשויכת לפרויקט זה.</translation>
    </message>
    <message>
        <source>View Large Icons</source>
        <extracomment>A view button&apos;s tip; the English text is also the button&apos;s key, which stays.</extracomment>
        <translation>סמלים גדולים</translation>
    </message>
    <message>
        <source>View Small Icons</source>
        <extracomment>A view button&apos;s tip; the English text is also the button&apos;s key, which stays.</extracomment>
        <translation>סמלים קטנים</translation>
    </message>
    <message>
        <source>View List</source>
        <extracomment>A view button&apos;s tip; the English text is also the button&apos;s key, which stays.</extracomment>
        <translation>רשימה</translation>
    </message>
    <message>
        <source>View Details</source>
        <extracomment>A view button&apos;s tip; the English text is also the button&apos;s key, which stays.</extracomment>
        <translation>פרטים</translation>
    </message>
</context>
<context>
    <name>frmSplash</name>
    <message>
        <source>The version of this copy of the program</source>
        <translation>הגרסה של עותק זה של התוכנית</translation>
    </message>
    <message>
        <source>Free software for everyone at this desktop</source>
        <translation>תוכנה חופשית לכל המשתמשים במחשב זה</translation>
    </message>
    <message>
        <source>Lumivar may be used, shared and changed freely</source>
        <translation>מותר להשתמש ב־Lumivar, להפיץ ולשנות אותה בחופשיות</translation>
    </message>
    <message>
        <source>Explorer Shell</source>
        <translation>מעטפת סייר</translation>
    </message>
    <message>
        <source>for Linux</source>
        <translation>עבור לינוקס</translation>
    </message>
    <message>
        <source>Copyright © 2026</source>
        <translation>זכויות יוצרים © 2026</translation>
    </message>
    <message>
        <source>The Lumivar developers</source>
        <translation>מפתחי Lumivar</translation>
    </message>
    <message>
        <source>This program comes with no warranty of any kind.</source>
        <translation>תוכנית זו מסופקת ללא אחריות מכל סוג שהוא.</translation>
    </message>
</context>
<context>
    <name>platform</name>
    <message>
        <source>Invalid procedure call or argument</source>
        <translation>קריאה לא חוקית לפרוצדורה או ארגומנט לא חוקי</translation>
    </message>
    <message>
        <source>File not found: %1</source>
        <translation>הקובץ לא נמצא: %1</translation>
    </message>
    <message>
        <source>Cannot start %1</source>
        <translation>לא ניתן להפעיל את %1</translation>
    </message>
</context>
</TS>
