<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es">
<context>
    <name>AppInfo</name>
    <message>
        <source>Version %1</source>
        <extracomment>Shown by the splash window and the About box; %1 is the version number (1.0.0).</extracomment>
        <translation>Versión %1</translation>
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
        <translation>Uso: %1 [OPCIÓN-DE-QT...]
Entorno de escritorio de estilo explorador con ventanas de navegador web.

  -h, --help     muestra esta ayuda y sale
  -v, --version  muestra la versión y sale

El programa no admite otros argumentos. Se aceptan las opciones de todo
programa Qt, como -platform NOMBRE, -display PANTALLA,
-style ESTILO y -reverse; la página del manual las enumera.
</translation>
    </message>
    <message>
        <source>unexpected argument &apos;%1&apos;: the program takes no arguments</source>
        <extracomment>%1 is the argument as given.</extracomment>
        <translation>argumento inesperado &apos;%1&apos;: el programa no admite argumentos</translation>
    </message>
    <message>
        <source>unknown option &apos;%1&apos; (%2 --help lists the options)</source>
        <extracomment>%1 is the option as given, %2 the command&apos;s name; --help stays as it is.</extracomment>
        <translation>opción desconocida &apos;%1&apos; (%2 --help enumera las opciones)</translation>
    </message>
    <message>
        <source>option &apos;%1&apos; needs a value</source>
        <extracomment>%1 is one of Qt&apos;s options (-platform, -display, ...).</extracomment>
        <translation>la opción &apos;%1&apos; necesita un valor</translation>
    </message>
</context>
<context>
    <name>PluginLoader</name>
    <message>
        <source>%1: no such file</source>
        <translation>%1: no existe el archivo</translation>
    </message>
    <message>
        <source>%1 is not a directory</source>
        <translation>%1 no es una carpeta</translation>
    </message>
    <message>
        <source>%1 is owned by neither root nor the user</source>
        <translation>%1 no pertenece ni a root ni al usuario</translation>
    </message>
    <message>
        <source>%1 is writable by others than its owner</source>
        <translation>%1 puede ser modificado por otros además de su propietario</translation>
    </message>
    <message>
        <source>%1 would be loaded in place of %2</source>
        <translation>%1 se cargaría en lugar de %2</translation>
    </message>
    <message>
        <source>%1 is not a file</source>
        <translation>%1 no es un archivo</translation>
    </message>
    <message>
        <source>%1: the plugin provides %2, not %3</source>
        <translation>%1: el complemento ofrece %2, no %3</translation>
    </message>
    <message>
        <source>%1: the plugin requires %2, which this program does not provide</source>
        <translation>%1: el complemento requiere %2, que este programa no ofrece</translation>
    </message>
    <message>
        <source>a step with no name</source>
        <translation>un paso sin nombre</translation>
    </message>
    <message>
        <source>%1: the plugin does not provide %2</source>
        <translation>%1: el complemento no ofrece %2</translation>
    </message>
    <message>
        <source>%1 was replaced after it was read in; restart the program to use the new one</source>
        <translation>%1 se reemplazó después de leerse; reinicie el programa para usar el archivo nuevo</translation>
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
        <translation>Acerca de %1</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>Aceptar</translation>
    </message>
    <message>
        <source>&amp;System Info...</source>
        <extracomment>Starts the system&apos;s information tool; the access key must differ from the box&apos;s others.</extracomment>
        <translation>Información del &amp;sistema…</translation>
    </message>
    <message>
        <source>App Description</source>
        <translation>Descripción de la aplicación</translation>
    </message>
    <message>
        <source>Warning: ...</source>
        <extracomment>The box&apos;s disclaimer, a placeholder text that ends in an ellipsis.</extracomment>
        <translation>Advertencia: …</translation>
    </message>
    <message>
        <source>System Information Is Unavailable At This Time</source>
        <translation>La información del sistema no está disponible en este momento</translation>
    </message>
    <message>
        <source>Application icon</source>
        <translation>Icono de la aplicación</translation>
    </message>
</context>
<context>
    <name>frmBrowser</name>
    <message>
        <source>&amp;Address:</source>
        <extracomment>The label of the address box; its access key moves the focus there.</extracomment>
        <translation>&amp;Dirección:</translation>
    </message>
    <message>
        <source>Back</source>
        <extracomment>A toolbar button&apos;s tip; the English text is also the button&apos;s key, which stays.</extracomment>
        <translation>Atrás</translation>
    </message>
    <message>
        <source>Forward</source>
        <extracomment>A toolbar button&apos;s tip; the English text is also the button&apos;s key, which stays.</extracomment>
        <translation>Adelante</translation>
    </message>
    <message>
        <source>Stop</source>
        <extracomment>A toolbar button&apos;s tip; the English text is also the button&apos;s key, which stays.</extracomment>
        <translation>Detener</translation>
    </message>
    <message>
        <source>Refresh</source>
        <extracomment>A toolbar button&apos;s tip; the English text is also the button&apos;s key, which stays.</extracomment>
        <translation>Volver a cargar</translation>
    </message>
    <message>
        <source>Home</source>
        <extracomment>A toolbar button&apos;s tip; the English text is also the button&apos;s key, which stays.</extracomment>
        <translation>Inicio</translation>
    </message>
    <message>
        <source>Search</source>
        <extracomment>A toolbar button&apos;s tip; the English text is also the button&apos;s key, which stays.</extracomment>
        <translation>Buscar</translation>
    </message>
    <message>
        <source>Working...</source>
        <extracomment>The caption while a page loads.</extracomment>
        <translation>Cargando…</translation>
    </message>
    <message>
        <source>Page stopped</source>
        <extracomment>The caption of the notice a page leaves when it stopped working.</extracomment>
        <translation>Página detenida</translation>
    </message>
    <message>
        <source>en</source>
        <comment>The language code of this catalogue&apos;s language</comment>
        <translation>es</translation>
    </message>
    <message>
        <source>This page stopped</source>
        <translation>Esta página se detuvo</translation>
    </message>
    <message>
        <source>The page stopped working before it could be shown:</source>
        <translation>La página dejó de funcionar antes de poder mostrarse:</translation>
    </message>
    <message>
        <source>Refresh loads it again.</source>
        <extracomment>Refresh is the toolbar button that loads the page again.</extracomment>
        <translation>Pulse «Volver a cargar» para cargarla de nuevo.</translation>
    </message>
    <message>
        <source>The page at %1 says</source>
        <translation>La página en %1 dice</translation>
    </message>
</context>
<context>
    <name>frmMain</name>
    <message>
        <source>Add &apos;%1&apos; code.</source>
        <extracomment>%1 is the name of the command&apos;s handler (mnuFileFind_Click), which stays as it is.</extracomment>
        <translation>Agregar el código de «%1».</translation>
    </message>
    <message>
        <source>Add &apos;%1&apos; button code.</source>
        <extracomment>%1 is the toolbar button&apos;s key (Back, Forward), which stays as it is.</extracomment>
        <translation>Agregar el código del botón «%1».</translation>
    </message>
    <message>
        <source>Open</source>
        <extracomment>The title of the Open dialog.</extracomment>
        <translation>Abrir</translation>
    </message>
    <message>
        <source>All Files (*.*)</source>
        <extracomment>The Open dialog&apos;s file type; keep &quot;(*.*)&quot;.</extracomment>
        <translation>Todos los archivos (*.*)</translation>
    </message>
    <message>
        <source>the program is ending</source>
        <translation>el programa está terminando</translation>
    </message>
    <message>
        <source>The web browser could not be started.</source>
        <translation>No se pudo iniciar el navegador web.</translation>
    </message>
    <message>
        <source> TreeView:</source>
        <extracomment>The title above the tree pane, with its leading blank; a screen reader names the pane after it without the blank and the colon.</extracomment>
        <translation> Vista de árbol:</translation>
    </message>
    <message>
        <source> ListView:</source>
        <extracomment>The title above the list pane, with its leading blank.</extracomment>
        <translation> Vista de lista:</translation>
    </message>
    <message>
        <source>Splitter</source>
        <extracomment>The accessible name of the divider between the two panes.</extracomment>
        <translation>Divisor</translation>
    </message>
    <message>
        <source>Divides the TreeView and ListView panes; its number is the TreeView pane&apos;s width in percent of both. F8 reaches it, Left and Right move it, Enter keeps the new place and Escape puts it back.</source>
        <extracomment>Read by screen readers after the splitter&apos;s number; F8, Left, Right, Enter and Escape are keys.</extracomment>
        <translation>Divide los paneles Vista de árbol y Vista de lista; el número es el ancho de la Vista de árbol en porcentaje de ambos. Con F8 se llega a él; las flechas izquierda y derecha lo mueven; Intro fija la nueva posición y Esc la deshace.</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Archivo</translation>
    </message>
    <message>
        <source>&amp;Open...</source>
        <translation>&amp;Abrir…</translation>
    </message>
    <message>
        <source>&amp;Find</source>
        <translation>&amp;Buscar</translation>
    </message>
    <message>
        <source>Sen&amp;d to</source>
        <translation>&amp;Enviar a</translation>
    </message>
    <message>
        <source>&amp;New</source>
        <translation>&amp;Nuevo</translation>
    </message>
    <message>
        <source>&amp;Delete</source>
        <translation>E&amp;liminar</translation>
    </message>
    <message>
        <source>Rena&amp;me</source>
        <translation>&amp;Renombrar</translation>
    </message>
    <message>
        <source>Propert&amp;ies</source>
        <translation>&amp;Propiedades</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>&amp;Cerrar</translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation>&amp;Editar</translation>
    </message>
    <message>
        <source>&amp;Undo</source>
        <translation>&amp;Deshacer</translation>
    </message>
    <message>
        <source>Cu&amp;t</source>
        <translation>Cor&amp;tar</translation>
    </message>
    <message>
        <source>&amp;Copy</source>
        <translation>&amp;Copiar</translation>
    </message>
    <message>
        <source>&amp;Paste</source>
        <translation>&amp;Pegar</translation>
    </message>
    <message>
        <source>Paste &amp;Special...</source>
        <translation>Pegado e&amp;special…</translation>
    </message>
    <message>
        <source>Select &amp;All</source>
        <translation>Seleccionar t&amp;odo</translation>
    </message>
    <message>
        <source>&amp;Invert Selection</source>
        <translation>&amp;Invertir selección</translation>
    </message>
    <message>
        <source>&amp;View</source>
        <translation>&amp;Ver</translation>
    </message>
    <message>
        <source>&amp;Toolbar</source>
        <translation>&amp;Barra de herramientas</translation>
    </message>
    <message>
        <source>Status &amp;Bar</source>
        <translation>Barra de &amp;estado</translation>
    </message>
    <message>
        <source>Lar&amp;ge Icons</source>
        <translation>Iconos &amp;grandes</translation>
    </message>
    <message>
        <source>S&amp;mall Icons</source>
        <translation>Iconos &amp;pequeños</translation>
    </message>
    <message>
        <source>&amp;List</source>
        <translation>&amp;Lista</translation>
    </message>
    <message>
        <source>&amp;Details</source>
        <translation>&amp;Detalles</translation>
    </message>
    <message>
        <source>Arrange &amp;Icons</source>
        <translation>Organizar &amp;iconos</translation>
    </message>
    <message>
        <source>&amp;Refresh</source>
        <translation>&amp;Actualizar</translation>
    </message>
    <message>
        <source>&amp;Options...</source>
        <translation>&amp;Opciones…</translation>
    </message>
    <message>
        <source>&amp;Web Browser</source>
        <translation>&amp;Navegador web</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>A&amp;yuda</translation>
    </message>
    <message>
        <source>&amp;Contents</source>
        <translation>&amp;Contenido</translation>
    </message>
    <message>
        <source>&amp;Search For Help On...</source>
        <translation>&amp;Buscar ayuda sobre…</translation>
    </message>
    <message>
        <source>&amp;About </source>
        <extracomment>Help &gt; About; the blank at the end belongs to the item&apos;s text.</extracomment>
        <translation>Acerca &amp;de </translation>
    </message>
    <message>
        <source>Back</source>
        <extracomment>A toolbar button&apos;s tip; the English text is also the button&apos;s key, which stays.</extracomment>
        <translation>Atrás</translation>
    </message>
    <message>
        <source>Forward</source>
        <extracomment>A toolbar button&apos;s tip; the English text is also the button&apos;s key, which stays.</extracomment>
        <translation>Adelante</translation>
    </message>
    <message>
        <source>Cut</source>
        <extracomment>A toolbar button&apos;s tip; the English text is also the button&apos;s key, which stays.</extracomment>
        <translation>Cortar</translation>
    </message>
    <message>
        <source>Copy</source>
        <extracomment>A toolbar button&apos;s tip; the English text is also the button&apos;s key, which stays.</extracomment>
        <translation>Copiar</translation>
    </message>
    <message>
        <source>Paste</source>
        <extracomment>A toolbar button&apos;s tip; the English text is also the button&apos;s key, which stays.</extracomment>
        <translation>Pegar</translation>
    </message>
    <message>
        <source>Delete</source>
        <extracomment>A toolbar button&apos;s tip; the English text is also the button&apos;s key, which stays.</extracomment>
        <translation>Eliminar</translation>
    </message>
    <message>
        <source>Properties</source>
        <extracomment>A toolbar button&apos;s tip; the English text is also the button&apos;s key, which stays.</extracomment>
        <translation>Propiedades</translation>
    </message>
    <message>
        <source>Status</source>
        <extracomment>The status bar&apos;s text panel.</extracomment>
        <translation>Estado</translation>
    </message>
    <message>
        <source>Unable to display Help Contents. There is no Help associated with this project.</source>
        <translation>No se puede mostrar el contenido de la Ayuda. No hay Ayuda asociada a este proyecto.</translation>
    </message>
    <message>
        <source>View Large Icons</source>
        <extracomment>A view button&apos;s tip; the English text is also the button&apos;s key, which stays.</extracomment>
        <translation>Iconos grandes</translation>
    </message>
    <message>
        <source>View Small Icons</source>
        <extracomment>A view button&apos;s tip; the English text is also the button&apos;s key, which stays.</extracomment>
        <translation>Iconos pequeños</translation>
    </message>
    <message>
        <source>View List</source>
        <extracomment>A view button&apos;s tip; the English text is also the button&apos;s key, which stays.</extracomment>
        <translation>Lista</translation>
    </message>
    <message>
        <source>View Details</source>
        <extracomment>A view button&apos;s tip; the English text is also the button&apos;s key, which stays.</extracomment>
        <translation>Detalles</translation>
    </message>
</context>
<context>
    <name>frmSplash</name>
    <message>
        <source>The version of this copy of the program</source>
        <translation>La versión de esta copia del programa</translation>
    </message>
    <message>
        <source>Free software for everyone at this desktop</source>
        <translation>Software libre para todos en este escritorio</translation>
    </message>
    <message>
        <source>Lumivar may be used, shared and changed freely</source>
        <translation>Lumivar puede usarse, compartirse y modificarse libremente</translation>
    </message>
    <message>
        <source>Explorer Shell</source>
        <translation>Explorador</translation>
    </message>
    <message>
        <source>for Linux</source>
        <translation>para Linux</translation>
    </message>
    <message>
        <source>Copyright © 2026</source>
        <translation>Copyright © 2026</translation>
    </message>
    <message>
        <source>The Lumivar developers</source>
        <translation>El equipo de Lumivar</translation>
    </message>
    <message>
        <source>This program comes with no warranty of any kind.</source>
        <translation>Este programa se ofrece sin garantía de ningún tipo.</translation>
    </message>
</context>
<context>
    <name>platform</name>
    <message>
        <source>Invalid procedure call or argument</source>
        <translation>Llamada a procedimiento o argumento no válido</translation>
    </message>
    <message>
        <source>File not found: %1</source>
        <translation>No se encontró el archivo: %1</translation>
    </message>
    <message>
        <source>Cannot start %1</source>
        <translation>No se puede iniciar %1</translation>
    </message>
</context>
</TS>
