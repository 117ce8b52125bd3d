<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ar">
<context>
    <name>AppInfo</name>
    <message>
        <source>Version %1</source>
        <extracomment>Shown by the splash window and the About box; %1 is the version number (1.0.0).</extracomment>
        <translation>الإصدار %1</translation>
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
        <translation>الاستخدام: %1 [QT-OPTION...]
واجهة سطح مكتب بأسلوب المستكشف مع نوافذ متصفح ويب.

  -h, --help     اعرض هذه المساعدة واخرج
  -v, --version  اعرض الإصدار واخرج

لا يقبل البرنامج أي وسائط أخرى. تُقبل الخيارات التي يقبلها كل برنامج Qt،
مثل -platform NAME و-display DISPLAY و-style STYLE و-reverse؛
وتسردها صفحة الدليل.
</translation>
    </message>
    <message>
        <source>unexpected argument &apos;%1&apos;: the program takes no arguments</source>
        <extracomment>%1 is the argument as given.</extracomment>
        <translation>وسيط غير متوقع &apos;%1&apos;: لا يقبل البرنامج أي وسائط</translation>
    </message>
    <message>
        <source>unknown option &apos;%1&apos; (%2 --help lists the options)</source>
        <extracomment>%1 is the option as given, %2 the command&apos;s name; --help stays as it is.</extracomment>
        <translation>خيار غير معروف &apos;%1&apos; (يسرد %2 --help الخيارات)</translation>
    </message>
    <message>
        <source>option &apos;%1&apos; needs a value</source>
        <extracomment>%1 is one of Qt&apos;s options (-platform, -display, ...).</extracomment>
        <translation>الخيار &apos;%1&apos; يحتاج إلى قيمة</translation>
    </message>
</context>
<context>
    <name>PluginLoader</name>
    <message>
        <source>%1: no such file</source>
        <translation>%1: لا يوجد ملف كهذا</translation>
    </message>
    <message>
        <source>%1 is not a directory</source>
        <translation>%1 ليس مجلداً</translation>
    </message>
    <message>
        <source>%1 is owned by neither root nor the user</source>
        <translation>%1 ليس ملكاً للمستخدم root ولا للمستخدم الحالي</translation>
    </message>
    <message>
        <source>%1 is writable by others than its owner</source>
        <translation>يمكن لغير مالك %1 الكتابة فيه</translation>
    </message>
    <message>
        <source>%1 would be loaded in place of %2</source>
        <translation>سيُحمَّل %1 بدلاً من %2</translation>
    </message>
    <message>
        <source>%1 is not a file</source>
        <translation>%1 ليس ملفاً</translation>
    </message>
    <message>
        <source>%1: the plugin provides %2, not %3</source>
        <translation>%1: يوفر الملحق %2 وليس %3</translation>
    </message>
    <message>
        <source>%1: the plugin requires %2, which this program does not provide</source>
        <translation>%1: يتطلب الملحق %2 الذي لا يوفره هذا البرنامج</translation>
    </message>
    <message>
        <source>a step with no name</source>
        <translation>خطوة بلا اسم</translation>
    </message>
    <message>
        <source>%1: the plugin does not provide %2</source>
        <translation>%1: لا يوفر الملحق %2</translation>
    </message>
    <message>
        <source>%1 was replaced after it was read in; restart the program to use the new one</source>
        <translation>استُبدل %1 بعد قراءته؛ أعد تشغيل البرنامج لاستخدام الملف الجديد</translation>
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
        <translation>حول %1</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>حسنًا</translation>
    </message>
    <message>
        <source>&amp;System Info...</source>
        <extracomment>Starts the system&apos;s information tool; the access key must differ from the box&apos;s others.</extracomment>
        <translation>معلومات ال&amp;نظام...</translation>
    </message>
    <message>
        <source>App Description</source>
        <translation>وصف التطبيق</translation>
    </message>
    <message>
        <source>Warning: ...</source>
        <extracomment>The box&apos;s disclaimer, a placeholder text that ends in an ellipsis.</extracomment>
        <translation>تحذير: ...</translation>
    </message>
    <message>
        <source>System Information Is Unavailable At This Time</source>
        <translation>معلومات النظام غير متوفرة في الوقت الحالي</translation>
    </message>
    <message>
        <source>Application icon</source>
        <translation>أيقونة التطبيق</translation>
    </message>
</context>
<context>
    <name>frmBrowser</name>
    <message>
        <source>&amp;Address:</source>
        <extracomment>The label of the address box; its access key moves the focus there.</extracomment>
        <translation>ال&amp;عنوان:</translation>
    </message>
    <message>
        <source>Back</source>
        <extracomment>A toolbar button&apos;s tip; the English text is also the button&apos;s key, which stays.</extracomment>
        <translation>رجوع</translation>
    </message>
    <message>
        <source>Forward</source>
        <extracomment>A toolbar button&apos;s tip; the English text is also the button&apos;s key, which stays.</extracomment>
        <translation>للأمام</translation>
    </message>
    <message>
        <source>Stop</source>
        <extracomment>A toolbar button&apos;s tip; the English text is also the button&apos;s key, which stays.</extracomment>
        <translation>إيقاف</translation>
    </message>
    <message>
        <source>Refresh</source>
        <extracomment>A toolbar button&apos;s tip; the English text is also the button&apos;s key, which stays.</extracomment>
        <translation>إعادة التحميل</translation>
    </message>
    <message>
        <source>Home</source>
        <extracomment>A toolbar button&apos;s tip; the English text is also the button&apos;s key, which stays.</extracomment>
        <translation>الرئيسية</translation>
    </message>
    <message>
        <source>Search</source>
        <extracomment>A toolbar button&apos;s tip; the English text is also the button&apos;s key, which stays.</extracomment>
        <translation>بحث</translation>
    </message>
    <message>
        <source>Working...</source>
        <extracomment>The caption while a page loads.</extracomment>
        <translation>جارٍ التحميل...</translation>
    </message>
    <message>
        <source>Page stopped</source>
        <extracomment>The caption of the notice a page leaves when it stopped working.</extracomment>
        <translation>توقفت الصفحة</translation>
    </message>
    <message>
        <source>en</source>
        <comment>The language code of this catalogue&apos;s language</comment>
        <translation>ar</translation>
    </message>
    <message>
        <source>This page stopped</source>
        <translation>توقفت هذه الصفحة</translation>
    </message>
    <message>
        <source>The page stopped working before it could be shown:</source>
        <translation>توقفت الصفحة عن العمل قبل أن يتم عرضها:</translation>
    </message>
    <message>
        <source>Refresh loads it again.</source>
        <extracomment>Refresh is the toolbar button that loads the page again.</extracomment>
        <translation>لتحميلها مرة أخرى، انقر «إعادة التحميل».</translation>
    </message>
    <message>
        <source>The page at %1 says</source>
        <translation>رسالة من الصفحة %1</translation>
    </message>
</context>
<context>
    <name>frmMain</name>
    <message>
        <source>Add &apos;%1&apos; code.</source>
        <extracomment>%1 is the name of the command&apos;s handler (mnuFileFind_Click), which stays as it is.</extracomment>
        <translation>أضف شيفرة «%1».</translation>
    </message>
    <message>
        <source>Add &apos;%1&apos; button code.</source>
        <extracomment>%1 is the toolbar button&apos;s key (Back, Forward), which stays as it is.</extracomment>
        <translation>أضف شيفرة الزر «%1».</translation>
    </message>
    <message>
        <source>Open</source>
        <extracomment>The title of the Open dialog.</extracomment>
        <translation>فتح</translation>
    </message>
    <message>
        <source>All Files (*.*)</source>
        <extracomment>The Open dialog&apos;s file type; keep &quot;(*.*)&quot;.</extracomment>
        <translation>كل الملفات (*.*)</translation>
    </message>
    <message>
        <source>the program is ending</source>
        <translation>البرنامج ينتهي</translation>
    </message>
    <message>
        <source>The web browser could not be started.</source>
        <translation>تعذر بدء متصفح الويب.</translation>
    </message>
    <message>
        <source> TreeView:</source>
        <extracomment>The title above the tree pane, with its leading blank; a screen reader names the pane after it without the blank and the colon.</extracomment>
        <translation> عرض الشجرة:</translation>
    </message>
    <message>
        <source> ListView:</source>
        <extracomment>The title above the list pane, with its leading blank.</extracomment>
        <translation> عرض القائمة:</translation>
    </message>
    <message>
        <source>Splitter</source>
        <extracomment>The accessible name of the divider between the two panes.</extracomment>
        <translation>الفاصل</translation>
    </message>
    <message>
        <source>Divides the TreeView and ListView panes; its number is the TreeView pane&apos;s width in percent of both. F8 reaches it, Left and Right move it, Enter keeps the new place and Escape puts it back.</source>
        <extracomment>Read by screen readers after the splitter&apos;s number; F8, Left, Right, Enter and Escape are keys.</extracomment>
        <translation>يفصل بين لوحي عرض الشجرة وعرض القائمة؛ الرقم هو عرض لوح عرض الشجرة بالنسبة المئوية من اللوحين؛ يُنتقل إليه بالمفتاح F8، ويحركه مفتاحا السهمين الأيسر والأيمن، ويثبّت Enter الموضع الجديد ويعيده Esc إلى مكانه.</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;ملف</translation>
    </message>
    <message>
        <source>&amp;Open...</source>
        <translation>&amp;فتح...</translation>
    </message>
    <message>
        <source>&amp;Find</source>
        <translation>&amp;بحث</translation>
    </message>
    <message>
        <source>Sen&amp;d to</source>
        <translation>إر&amp;سال إلى</translation>
    </message>
    <message>
        <source>&amp;New</source>
        <translation>&amp;جديد</translation>
    </message>
    <message>
        <source>&amp;Delete</source>
        <translation>&amp;حذف</translation>
    </message>
    <message>
        <source>Rena&amp;me</source>
        <translation>&amp;تغيير الاسم</translation>
    </message>
    <message>
        <source>Propert&amp;ies</source>
        <translation>&amp;خصائص</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>إ&amp;غلاق</translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation>&amp;تحرير</translation>
    </message>
    <message>
        <source>&amp;Undo</source>
        <translation>ت&amp;راجع</translation>
    </message>
    <message>
        <source>Cu&amp;t</source>
        <translation>&amp;قص</translation>
    </message>
    <message>
        <source>&amp;Copy</source>
        <translation>&amp;نسخ</translation>
    </message>
    <message>
        <source>&amp;Paste</source>
        <translation>ل&amp;صق</translation>
    </message>
    <message>
        <source>Paste &amp;Special...</source>
        <translation>لصق &amp;خاص...</translation>
    </message>
    <message>
        <source>Select &amp;All</source>
        <translation>تحديد ال&amp;كل</translation>
    </message>
    <message>
        <source>&amp;Invert Selection</source>
        <translation>&amp;عكس التحديد</translation>
    </message>
    <message>
        <source>&amp;View</source>
        <translation>&amp;عرض</translation>
    </message>
    <message>
        <source>&amp;Toolbar</source>
        <translation>&amp;شريط الأدوات</translation>
    </message>
    <message>
        <source>Status &amp;Bar</source>
        <translation>شريط ال&amp;حالة</translation>
    </message>
    <message>
        <source>Lar&amp;ge Icons</source>
        <translation>أيقونات &amp;كبيرة</translation>
    </message>
    <message>
        <source>S&amp;mall Icons</source>
        <translation>أيقونات &amp;صغيرة</translation>
    </message>
    <message>
        <source>&amp;List</source>
        <translation>&amp;قائمة</translation>
    </message>
    <message>
        <source>&amp;Details</source>
        <translation>ت&amp;فاصيل</translation>
    </message>
    <message>
        <source>Arrange &amp;Icons</source>
        <translation>ترتيب الأ&amp;يقونات</translation>
    </message>
    <message>
        <source>&amp;Refresh</source>
        <translation>&amp;تحديث</translation>
    </message>
    <message>
        <source>&amp;Options...</source>
        <translation>&amp;خيارات...</translation>
    </message>
    <message>
        <source>&amp;Web Browser</source>
        <translation>&amp;متصفح الويب</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>م&amp;ساعدة</translation>
    </message>
    <message>
        <source>&amp;Contents</source>
        <translation>ال&amp;محتويات</translation>
    </message>
    <message>
        <source>&amp;Search For Help On...</source>
        <translation>&amp;بحث في المساعدة...</translation>
    </message>
    <message>
        <source>&amp;About </source>
        <extracomment>Help &gt; About; the blank at the end belongs to the item&apos;s text.</extracomment>
        <translation>&amp;حول </translation>
    </message>
    <message>
        <source>Back</source>
        <extracomment>A toolbar button&apos;s tip; the English text is also the button&apos;s key, which stays.</extracomment>
        <translation>رجوع</translation>
    </message>
    <message>
        <source>Forward</source>
        <extracomment>A toolbar button&apos;s tip; the English text is also the button&apos;s key, which stays.</extracomment>
        <translation>للأمام</translation>
    </message>
    <message>
        <source>Cut</source>
        <extracomment>A toolbar button&apos;s tip; the English text is also the button&apos;s key, which stays.</extracomment>
        <translation>قص</translation>
    </message>
    <message>
        <source>Copy</source>
        <extracomment>A toolbar button&apos;s tip; the English text is also the button&apos;s key, which stays.</extracomment>
        <translation>نسخ</translation>
    </message>
    <message>
        <source>Paste</source>
        <extracomment>A toolbar button&apos;s tip; the English text is also the button&apos;s key, which stays.</extracomment>
        <translation>لصق</translation>
    </message>
    <message>
        <source>Delete</source>
        <extracomment>A toolbar button&apos;s tip; the English text is also the button&apos;s key, which stays.</extracomment>
        <translation>حذف</translation>
    </message>
    <message>
        <source>Properties</source>
        <extracomment>A toolbar button&apos;s tip; the English text is also the button&apos;s key, which stays.</extracomment>
        <translation>خصائص</translation>
    </message>
    <message>
        <source>Status</source>
        <extracomment>The status bar&apos;s text panel.</extracomment>
        <translation>الحالة</translation>
    </message>
    <message>
        <source>Unable to display Help Contents. There is no Help associated with this project.</source>
        <translation>تعذر عرض محتويات المساعدة. لا توجد مساعدة مرتبطة بهذا المشروع.</translation>
    </message>
    <message>
        <source>View Large Icons</source>
        <extracomment>A view button&apos;s tip; the English text is also the button&apos;s key, which stays.</extracomment>
        <translation>أيقونات كبيرة</translation>
    </message>
    <message>
        <source>View Small Icons</source>
        <extracomment>A view button&apos;s tip; the English text is also the button&apos;s key, which stays.</extracomment>
        <translation>أيقونات صغيرة</translation>
    </message>
    <message>
        <source>View List</source>
        <extracomment>A view button&apos;s tip; the English text is also the button&apos;s key, which stays.</extracomment>
        <translation>قائمة</translation>
    </message>
    <message>
        <source>View Details</source>
        <extracomment>A view button&apos;s tip; the English text is also the button&apos;s key, which stays.</extracomment>
        <translation>تفاصيل</translation>
    </message>
</context>
<context>
    <name>frmSplash</name>
    <message>
        <source>The version of this copy of the program</source>
        <translation>إصدار هذه النسخة من البرنامج</translation>
    </message>
    <message>
        <source>Free software for everyone at this desktop</source>
        <translation>برمجيات حرة للجميع على سطح المكتب هذا</translation>
    </message>
    <message>
        <source>Lumivar may be used, shared and changed freely</source>
        <translation>يمكن استخدام Lumivar ومشاركته وتعديله بحرية</translation>
    </message>
    <message>
        <source>Explorer Shell</source>
        <translation>المستكشف</translation>
    </message>
    <message>
        <source>for Linux</source>
        <translation>لنظام لينكس</translation>
    </message>
    <message>
        <source>Copyright © 2026</source>
        <translation>حقوق النشر © 2026</translation>
    </message>
    <message>
        <source>The Lumivar developers</source>
        <translation>مطورو Lumivar</translation>
    </message>
    <message>
        <source>This program comes with no warranty of any kind.</source>
        <translation>هذا البرنامج بلا ضمان.</translation>
    </message>
</context>
<context>
    <name>platform</name>
    <message>
        <source>Invalid procedure call or argument</source>
        <translation>استدعاء إجراء أو وسيط غير صالح</translation>
    </message>
    <message>
        <source>File not found: %1</source>
        <translation>الملف غير موجود: %1</translation>
    </message>
    <message>
        <source>Cannot start %1</source>
        <translation>تعذر بدء %1</translation>
    </message>
</context>
</TS>
