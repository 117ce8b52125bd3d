<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja">
<context>
    <name>AppInfo</name>
    <message>
        <source>Version %1</source>
        <extracomment>Shown by the splash window and the About box; %1 is the version number (1.0.0).</extracomment>
        <translation>バージョン %1</translation>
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
        <translation>使い方: %1 [QT-オプション...]
Web ブラウザーウィンドウを備えたエクスプローラー風のデスクトップシェルです。

  -h, --help     このヘルプを表示して終了します
  -v, --version  バージョンを表示して終了します

このプログラムは他の引数を取りません。すべての Qt プログラムが取る
オプション (-platform NAME、-display DISPLAY、-style STYLE、-reverse など)
を受け付けます。一覧はマニュアルページにあります。
</translation>
    </message>
    <message>
        <source>unexpected argument &apos;%1&apos;: the program takes no arguments</source>
        <extracomment>%1 is the argument as given.</extracomment>
        <translation>予期しない引数 &apos;%1&apos;: このプログラムは引数を取りません</translation>
    </message>
    <message>
        <source>unknown option &apos;%1&apos; (%2 --help lists the options)</source>
        <extracomment>%1 is the option as given, %2 the command&apos;s name; --help stays as it is.</extracomment>
        <translation>不明なオプション &apos;%1&apos; (%2 --help でオプションを一覧表示します)</translation>
    </message>
    <message>
        <source>option &apos;%1&apos; needs a value</source>
        <extracomment>%1 is one of Qt&apos;s options (-platform, -display, ...).</extracomment>
        <translation>オプション &apos;%1&apos; には値が必要です</translation>
    </message>
</context>
<context>
    <name>PluginLoader</name>
    <message>
        <source>%1: no such file</source>
        <translation>%1: ファイルがありません</translation>
    </message>
    <message>
        <source>%1 is not a directory</source>
        <translation>%1 はフォルダーではありません</translation>
    </message>
    <message>
        <source>%1 is owned by neither root nor the user</source>
        <translation>%1 の所有者は root でもユーザーでもありません</translation>
    </message>
    <message>
        <source>%1 is writable by others than its owner</source>
        <translation>%1 は所有者以外も書き込めます</translation>
    </message>
    <message>
        <source>%1 would be loaded in place of %2</source>
        <translation>%2 の代わりに %1 が読み込まれます</translation>
    </message>
    <message>
        <source>%1 is not a file</source>
        <translation>%1 はファイルではありません</translation>
    </message>
    <message>
        <source>%1: the plugin provides %2, not %3</source>
        <translation>%1: このプラグインが提供するのは %3 ではなく %2 です</translation>
    </message>
    <message>
        <source>%1: the plugin requires %2, which this program does not provide</source>
        <translation>%1: このプラグインには %2 が必要ですが、このプログラムは提供しません</translation>
    </message>
    <message>
        <source>a step with no name</source>
        <translation>名前のない手順</translation>
    </message>
    <message>
        <source>%1: the plugin does not provide %2</source>
        <translation>%1: このプラグインは %2 を提供しません</translation>
    </message>
    <message>
        <source>%1 was replaced after it was read in; restart the program to use the new one</source>
        <translation>%1 は読み込まれた後で置き換えられました。新しいファイルを使うにはプログラムを再起動してください</translation>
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
        <translation>%1 のバージョン情報</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>&amp;System Info...</source>
        <extracomment>Starts the system&apos;s information tool; the access key must differ from the box&apos;s others.</extracomment>
        <translation>システム情報(&amp;S)...</translation>
    </message>
    <message>
        <source>App Description</source>
        <translation>アプリケーションの説明</translation>
    </message>
    <message>
        <source>Warning: ...</source>
        <extracomment>The box&apos;s disclaimer, a placeholder text that ends in an ellipsis.</extracomment>
        <translation>警告: ...</translation>
    </message>
    <message>
        <source>System Information Is Unavailable At This Time</source>
        <translation>現在、システム情報は利用できません</translation>
    </message>
    <message>
        <source>Application icon</source>
        <translation>アプリケーションアイコン</translation>
    </message>
</context>
<context>
    <name>frmBrowser</name>
    <message>
        <source>&amp;Address:</source>
        <extracomment>The label of the address box; its access key moves the focus there.</extracomment>
        <translation>アドレス(&amp;A):</translation>
    </message>
    <message>
        <source>Back</source>
        <extracomment>A toolbar button&apos;s tip; the English text is also the button&apos;s key, which stays.</extracomment>
        <translation>戻る</translation>
    </message>
    <message>
        <source>Forward</source>
        <extracomment>A toolbar button&apos;s tip; the English text is also the button&apos;s key, which stays.</extracomment>
        <translation>進む</translation>
    </message>
    <message>
        <source>Stop</source>
        <extracomment>A toolbar button&apos;s tip; the English text is also the button&apos;s key, which stays.</extracomment>
        <translation>中止</translation>
    </message>
    <message>
        <source>Refresh</source>
        <extracomment>A toolbar button&apos;s tip; the English text is also the button&apos;s key, which stays.</extracomment>
        <translation>再読み込み</translation>
    </message>
    <message>
        <source>Home</source>
        <extracomment>A toolbar button&apos;s tip; the English text is also the button&apos;s key, which stays.</extracomment>
        <translation>ホーム</translation>
    </message>
    <message>
        <source>Search</source>
        <extracomment>A toolbar button&apos;s tip; the English text is also the button&apos;s key, which stays.</extracomment>
        <translation>検索</translation>
    </message>
    <message>
        <source>Working...</source>
        <extracomment>The caption while a page loads.</extracomment>
        <translation>読み込み中...</translation>
    </message>
    <message>
        <source>Page stopped</source>
        <extracomment>The caption of the notice a page leaves when it stopped working.</extracomment>
        <translation>ページが停止しました</translation>
    </message>
    <message>
        <source>en</source>
        <comment>The language code of this catalogue&apos;s language</comment>
        <translation>ja</translation>
    </message>
    <message>
        <source>This page stopped</source>
        <translation>このページは停止しました</translation>
    </message>
    <message>
        <source>The page stopped working before it could be shown:</source>
        <translation>このページは表示される前に動作を停止しました:</translation>
    </message>
    <message>
        <source>Refresh loads it again.</source>
        <extracomment>Refresh is the toolbar button that loads the page again.</extracomment>
        <translation>「再読み込み」をクリックすると、もう一度読み込みます。</translation>
    </message>
    <message>
        <source>The page at %1 says</source>
        <translation>%1 のページからのメッセージ</translation>
    </message>
</context>
<context>
    <name>frmMain</name>
    <message>
        <source>Add &apos;%1&apos; code.</source>
        <extracomment>%1 is the name of the command&apos;s handler (mnuFileFind_Click), which stays as it is.</extracomment>
        <translation>「%1」のコードを追加してください。</translation>
    </message>
    <message>
        <source>Add &apos;%1&apos; button code.</source>
        <extracomment>%1 is the toolbar button&apos;s key (Back, Forward), which stays as it is.</extracomment>
        <translation>ボタン「%1」のコードを追加してください。</translation>
    </message>
    <message>
        <source>Open</source>
        <extracomment>The title of the Open dialog.</extracomment>
        <translation>開く</translation>
    </message>
    <message>
        <source>All Files (*.*)</source>
        <extracomment>The Open dialog&apos;s file type; keep &quot;(*.*)&quot;.</extracomment>
        <translation>すべてのファイル (*.*)</translation>
    </message>
    <message>
        <source>the program is ending</source>
        <translation>プログラムを終了しています</translation>
    </message>
    <message>
        <source>The web browser could not be started.</source>
        <translation>Web ブラウザーを起動できませんでした。</translation>
    </message>
    <message>
        <source> TreeView:</source>
        <extracomment>The title above the tree pane, with its leading blank; a screen reader names the pane after it without the blank and the colon.</extracomment>
        <translation> ツリービュー:</translation>
    </message>
    <message>
        <source> ListView:</source>
        <extracomment>The title above the list pane, with its leading blank.</extracomment>
        <translation> リストビュー:</translation>
    </message>
    <message>
        <source>Splitter</source>
        <extracomment>The accessible name of the divider between the two panes.</extracomment>
        <translation>分割バー</translation>
    </message>
    <message>
        <source>Divides the TreeView and ListView panes; its number is the TreeView pane&apos;s width in percent of both. F8 reaches it, Left and Right move it, Enter keeps the new place and Escape puts it back.</source>
        <extracomment>Read by screen readers after the splitter&apos;s number; F8, Left, Right, Enter and Escape are keys.</extracomment>
        <translation>ツリービューとリストビューのペインを分割します。数値は両ペインに占めるツリービューの幅のパーセントです。F8 でここに移動し、左右の矢印キーで動かし、Enter で新しい位置を確定し、Esc で元に戻します。</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>ファイル(&amp;F)</translation>
    </message>
    <message>
        <source>&amp;Open...</source>
        <translation>開く(&amp;O)...</translation>
    </message>
    <message>
        <source>&amp;Find</source>
        <translation>検索(&amp;F)</translation>
    </message>
    <message>
        <source>Sen&amp;d to</source>
        <translation>送る(&amp;T)</translation>
    </message>
    <message>
        <source>&amp;New</source>
        <translation>新規(&amp;N)</translation>
    </message>
    <message>
        <source>&amp;Delete</source>
        <translation>削除(&amp;D)</translation>
    </message>
    <message>
        <source>Rena&amp;me</source>
        <translation>名前の変更(&amp;M)</translation>
    </message>
    <message>
        <source>Propert&amp;ies</source>
        <translation>プロパティ(&amp;R)</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>閉じる(&amp;C)</translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation>編集(&amp;E)</translation>
    </message>
    <message>
        <source>&amp;Undo</source>
        <translation>元に戻す(&amp;U)</translation>
    </message>
    <message>
        <source>Cu&amp;t</source>
        <translation>切り取り(&amp;T)</translation>
    </message>
    <message>
        <source>&amp;Copy</source>
        <translation>コピー(&amp;C)</translation>
    </message>
    <message>
        <source>&amp;Paste</source>
        <translation>貼り付け(&amp;P)</translation>
    </message>
    <message>
        <source>Paste &amp;Special...</source>
        <translation>形式を選択して貼り付け(&amp;S)...</translation>
    </message>
    <message>
        <source>Select &amp;All</source>
        <translation>すべて選択(&amp;A)</translation>
    </message>
    <message>
        <source>&amp;Invert Selection</source>
        <translation>選択の切り替え(&amp;I)</translation>
    </message>
    <message>
        <source>&amp;View</source>
        <translation>表示(&amp;V)</translation>
    </message>
    <message>
        <source>&amp;Toolbar</source>
        <translation>ツールバー(&amp;T)</translation>
    </message>
    <message>
        <source>Status &amp;Bar</source>
        <translation>ステータスバー(&amp;B)</translation>
    </message>
    <message>
        <source>Lar&amp;ge Icons</source>
        <translation>大きいアイコン(&amp;G)</translation>
    </message>
    <message>
        <source>S&amp;mall Icons</source>
        <translation>小さいアイコン(&amp;M)</translation>
    </message>
    <message>
        <source>&amp;List</source>
        <translation>一覧(&amp;L)</translation>
    </message>
    <message>
        <source>&amp;Details</source>
        <translation>詳細(&amp;D)</translation>
    </message>
    <message>
        <source>Arrange &amp;Icons</source>
        <translation>アイコンの整列(&amp;I)</translation>
    </message>
    <message>
        <source>&amp;Refresh</source>
        <translation>最新の情報に更新(&amp;R)</translation>
    </message>
    <message>
        <source>&amp;Options...</source>
        <translation>オプション(&amp;O)...</translation>
    </message>
    <message>
        <source>&amp;Web Browser</source>
        <translation>Web ブラウザー(&amp;W)</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>ヘルプ(&amp;H)</translation>
    </message>
    <message>
        <source>&amp;Contents</source>
        <translation>目次(&amp;C)</translation>
    </message>
    <message>
        <source>&amp;Search For Help On...</source>
        <translation>キーワードで検索(&amp;S)...</translation>
    </message>
    <message>
        <source>&amp;About </source>
        <extracomment>Help &gt; About; the blank at the end belongs to the item&apos;s text.</extracomment>
        <translation>バージョン情報(&amp;A) </translation>
    </message>
    <message>
        <source>Back</source>
        <extracomment>A toolbar button&apos;s tip; the English text is also the button&apos;s key, which stays.</extracomment>
        <translation>戻る</translation>
    </message>
    <message>
        <source>Forward</source>
        <extracomment>A toolbar button&apos;s tip; the English text is also the button&apos;s key, which stays.</extracomment>
        <translation>進む</translation>
    </message>
    <message>
        <source>Cut</source>
        <extracomment>A toolbar button&apos;s tip; the English text is also the button&apos;s key, which stays.</extracomment>
        <translation>切り取り</translation>
    </message>
    <message>
        <source>Copy</source>
        <extracomment>A toolbar button&apos;s tip; the English text is also the button&apos;s key, which stays.</extracomment>
        <translation>コピー</translation>
    </message>
    <message>
        <source>Paste</source>
        <extracomment>A toolbar button&apos;s tip; the English text is also the button&apos;s key, which stays.</extracomment>
        <translation>貼り付け</translation>
    </message>
    <message>
        <source>Delete</source>
        <extracomment>A toolbar button&apos;s tip; the English text is also the button&apos;s key, which stays.</extracomment>
        <translation>削除</translation>
    </message>
    <message>
        <source>Properties</source>
        <extracomment>A toolbar button&apos;s tip; the English text is also the button&apos;s key, which stays.</extracomment>
        <translation>プロパティ</translation>
    </message>
    <message>
        <source>Status</source>
        <extracomment>The status bar&apos;s text panel.</extracomment>
        <translation>ステータス</translation>
    </message>
    <message>
        <source>Unable to display Help Contents. There is no Help associated with this project.</source>
        <translation>ヘルプの目次を表示できません。このプロジェクトに関連付けられたヘルプはありません。</translation>
    </message>
    <message>
        <source>View Large Icons</source>
        <extracomment>A view button&apos;s tip; the English text is also the button&apos;s key, which stays.</extracomment>
        <translation>大きいアイコン</translation>
    </message>
    <message>
        <source>View Small Icons</source>
        <extracomment>A view button&apos;s tip; the English text is also the button&apos;s key, which stays.</extracomment>
        <translation>小さいアイコン</translation>
    </message>
    <message>
        <source>View List</source>
        <extracomment>A view button&apos;s tip; the English text is also the button&apos;s key, which stays.</extracomment>
        <translation>一覧</translation>
    </message>
    <message>
        <source>View Details</source>
        <extracomment>A view button&apos;s tip; the English text is also the button&apos;s key, which stays.</extracomment>
        <translation>詳細</translation>
    </message>
</context>
<context>
    <name>frmSplash</name>
    <message>
        <source>The version of this copy of the program</source>
        <translation>このプログラムのバージョン</translation>
    </message>
    <message>
        <source>Free software for everyone at this desktop</source>
        <translation>このデスクトップのすべての人のためのフリーソフトウェア</translation>
    </message>
    <message>
        <source>Lumivar may be used, shared and changed freely</source>
        <translation>Lumivar は自由に使用、共有、変更できます</translation>
    </message>
    <message>
        <source>Explorer Shell</source>
        <translation>エクスプローラー</translation>
    </message>
    <message>
        <source>for Linux</source>
        <translation>Linux 版</translation>
    </message>
    <message>
        <source>Copyright © 2026</source>
        <translation>Copyright © 2026</translation>
    </message>
    <message>
        <source>The Lumivar developers</source>
        <translation>Lumivar の開発者</translation>
    </message>
    <message>
        <source>This program comes with no warranty of any kind.</source>
        <translation>このプログラムは無保証です。</translation>
    </message>
</context>
<context>
    <name>platform</name>
    <message>
        <source>Invalid procedure call or argument</source>
        <translation>プロシージャの呼び出し、または引数が不正です</translation>
    </message>
    <message>
        <source>File not found: %1</source>
        <translation>ファイルが見つかりません: %1</translation>
    </message>
    <message>
        <source>Cannot start %1</source>
        <translation>%1 を起動できません</translation>
    </message>
</context>
</TS>
