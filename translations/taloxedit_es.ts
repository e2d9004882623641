<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es">
<context>
    <name>BackupCommands</name>
    <message>
        <source>Error reading file %1</source>
        <translation>Error al leer el archivo %1</translation>
    </message>
    <message>
        <source>Open backup of %1</source>
        <translation>Abrir la copia del %1</translation>
    </message>
    <message>
        <source>Send to the TALOX™</source>
        <translation>Enviar al TALOX™</translation>
    </message>
    <message>
        <source>Send the copy taken %1 to the TALOX™?
What the TALOX™ holds now is kept as a copy first.</source>
        <translation>¿Enviar al TALOX™ la copia del %1?
Lo que contiene ahora el TALOX™ se guarda antes como copia.</translation>
    </message>
</context>
<context>
    <name>BackupStore</name>
    <message>
        <source>read</source>
        <translation>leída</translation>
    </message>
    <message>
        <source>before send</source>
        <translation>antes de enviar</translation>
    </message>
    <message>
        <source>before upgrade</source>
        <translation>antes de actualizar</translation>
    </message>
    <message>
        <source>unsaved changes</source>
        <translation>cambios sin guardar</translation>
    </message>
    <message>
        <source>cannot create the folder %1</source>
        <translation>no se puede crear la carpeta %1</translation>
    </message>
    <message>
        <source>too many copies taken in the same millisecond</source>
        <translation>demasiadas copias en el mismo milisegundo</translation>
    </message>
    <message>
        <source>the name %1 is taken by something else</source>
        <translation>el nombre %1 ya lo ocupa otra cosa</translation>
    </message>
</context>
<context>
    <name>BackupsDialog</name>
    <message>
        <source>Controller backups</source>
        <translation>Copias del controlador</translation>
    </message>
    <message>
        <source>Copies of the TALOX™ configuration, kept after every read and before every send or firmware upgrade. Newest first.</source>
        <translation>Copias de la configuración del TALOX™, guardadas tras cada lectura y antes de cada envío o actualización del firmware. Las más recientes primero.</translation>
    </message>
    <message>
        <source>Backups</source>
        <translation>Copias</translation>
    </message>
    <message>
        <source>Each copy with the time it was taken, why, the name of its first page and how it differs from the configuration in the editor</source>
        <translation>Cada copia con su fecha, su motivo, el nombre de su primera página y en qué difiere de la configuración del editor</translation>
    </message>
    <message>
        <source>Taken</source>
        <translation>Fecha</translation>
    </message>
    <message>
        <source>Occasion</source>
        <translation>Motivo</translation>
    </message>
    <message>
        <source>Page 1</source>
        <translation>Página 1</translation>
    </message>
    <message>
        <source>Differences from the editor</source>
        <translation>Diferencias con el editor</translation>
    </message>
    <message>
        <source>&amp;What the selected copy holds where it differs from the editor:</source>
        <translation>&amp;Lo que contiene la copia elegida donde difiere del editor:</translation>
    </message>
    <message>
        <source>&amp;Open</source>
        <translation>&amp;Abrir</translation>
    </message>
    <message>
        <source>Replace the configuration in the editor by the selected copy (Undo brings it back)</source>
        <translation>Sustituir la configuración del editor por la copia elegida (Deshacer la recupera)</translation>
    </message>
    <message>
        <source>&amp;Send to the TALOX™</source>
        <translation>&amp;Enviar al TALOX™</translation>
    </message>
    <message>
        <source>Show &amp;folder</source>
        <translation>Mostrar la &amp;carpeta</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Cerrar</translation>
    </message>
    <message>
        <source>(unreadable)</source>
        <translation>(ilegible)</translation>
    </message>
    <message>
        <source>No copies yet. One is kept each time the configuration is read from the TALOX™, and before each send or firmware upgrade.</source>
        <translation>Aún no hay copias. Se guarda una cada vez que se lee la configuración del TALOX™, y antes de cada envío o actualización del firmware.</translation>
    </message>
    <message>
        <source>same as the editor</source>
        <translation>igual que en el editor</translation>
    </message>
    <message numerus="yes">
        <source>%1, and %n more</source>
        <translation>
            <numerusform>%1 y %n más</numerusform>
            <numerusform>%1 y %n más</numerusform>
        </translation>
    </message>
    <message>
        <source>This copy cannot be read.</source>
        <translation>Esta copia no se puede leer.</translation>
    </message>
    <message>
        <source>The same configuration as in the editor.</source>
        <translation>La misma configuración que en el editor.</translation>
    </message>
    <message>
        <source>Send the selected copy to the TALOX™; what it holds now is kept as a copy first</source>
        <translation>Enviar la copia elegida al TALOX™; lo que contiene ahora se guarda antes como copia</translation>
    </message>
    <message>
        <source>No TALOX™ connected</source>
        <translation>Ningún TALOX™ conectado</translation>
    </message>
</context>
<context>
    <name>CColorsDialog</name>
    <message>
        <source>TALOX colors</source>
        <translation>Colores del TALOX</translation>
    </message>
    <message>
        <source>Parameters names 1-5</source>
        <translation>Nombres de parámetros 1-5</translation>
    </message>
    <message>
        <source>Parameters names 6-8</source>
        <translation>Nombres de parámetros 6-8</translation>
    </message>
    <message>
        <source>Parameters names 9-12</source>
        <translation>Nombres de parámetros 9-12</translation>
    </message>
    <message>
        <source>Blocks names</source>
        <translation>Nombres de bloques</translation>
    </message>
    <message>
        <source>Preset name</source>
        <translation>Nombre del preset</translation>
    </message>
    <message>
        <source>Defaut Page color (Set individual page color in its context menu)</source>
        <translation>Color de página predeterminado (el color de cada página se define en su menú contextual)</translation>
    </message>
    <message>
        <source>Parameters Values</source>
        <translation>Valores de parámetros</translation>
    </message>
    <message>
        <source>Edited Parameters Values</source>
        <translation>Valores de parámetros editados</translation>
    </message>
    <message>
        <source>Change all pages color ?</source>
        <translation>¿Cambiar el color de todas las páginas?</translation>
    </message>
    <message>
        <source>You have modified the default page color.
Do you want to apply this color to all pages (and loose individual color modifications) ?</source>
        <translation>Ha cambiado el color de página predeterminado.
¿Desea aplicar este color a todas las páginas (y perder los colores propios de cada página)?</translation>
    </message>
</context>
<context>
    <name>CommandLine</name>
    <message>
        <source>Read the controller&apos;s configuration into OUT.talox, then exit.</source>
        <translation>Lee la configuración del controlador en OUT.talox y termina.</translation>
    </message>
    <message>
        <source>Send IN.talox to the controller, then exit.</source>
        <translation>Envía IN.talox al controlador y termina.</translation>
    </message>
    <message>
        <source>Write IN.talox as the firmware header OUT.h, then exit.</source>
        <translation>Escribe IN.talox como cabecera del firmware OUT.h y termina.</translation>
    </message>
    <message>
        <source>Print IN.talox to the PDF file OUT.pdf, then exit.</source>
        <translation>Imprime IN.talox en el archivo PDF OUT.pdf y termina.</translation>
    </message>
    <message>
        <source>Write IN.talox as the JSON text OUT.json, then exit.</source>
        <translation>Escribe IN.talox como texto JSON OUT.json y termina.</translation>
    </message>
    <message>
        <source>Check the JSON text IN.json and write it as OUT.talox, then exit.</source>
        <translation>Comprueba el texto JSON IN.json, lo escribe como OUT.talox y termina.</translation>
    </message>
    <message>
        <source>List the fields in which A.talox and B.talox differ; exit status 0 when they are the same, 1 when they differ.</source>
        <translation>Enumera los campos en los que difieren A.talox y B.talox; estado de salida 0 si son iguales, 1 si difieren.</translation>
    </message>
    <message>
        <source>Editor of the TALOX rack MIDI controller&apos;s configuration.</source>
        <translation>Editor de la configuración del controlador MIDI de rack TALOX.</translation>
    </message>
    <message>
        <source>Serial port of the controller for --read-controller and --send-controller (by default the port with the controller&apos;s USB ids).</source>
        <translation>Puerto serie del controlador para --read-controller y --send-controller (por defecto, el puerto con los identificadores USB del controlador).</translation>
    </message>
    <message>
        <source>Configuration file (.talox) to open at start.</source>
        <translation>Archivo de configuración (.talox) que se abre al iniciar.</translation>
    </message>
    <message>
        <source>
Exit status of the operations: 0 success, 1 files differ, 2 bad usage, 3 any other failure.
</source>
        <translation>
Estado de salida de las operaciones: 0 éxito, 1 los archivos difieren, 2 uso incorrecto, 3 cualquier otro fallo.
</translation>
    </message>
    <message>
        <source>Only one operation can be run at a time.</source>
        <translation>Solo se puede ejecutar una operación a la vez.</translation>
    </message>
    <message>
        <source>--port is used only with --read-controller and --send-controller.</source>
        <translation>--port solo se usa con --read-controller y --send-controller.</translation>
    </message>
    <message>
        <source>--%1 needs two files: %2 %3</source>
        <translation>--%1 necesita dos archivos: %2 %3</translation>
    </message>
    <message>
        <source>--%1 needs one file: %2</source>
        <translation>--%1 necesita un archivo: %2</translation>
    </message>
    <message>
        <source>Only one file can be opened: %1</source>
        <translation>Solo se puede abrir un archivo: %1</translation>
    </message>
</context>
<context>
    <name>ConfigFileCommands</name>
    <message>
        <source>Save modifications ?</source>
        <translation>¿Guardar los cambios?</translation>
    </message>
    <message>
        <source>Actual configuration modifications are unsaved.
Do you want to save now ?</source>
        <translation>Los cambios de la configuración actual no se han guardado.
¿Desea guardarlos ahora?</translation>
    </message>
    <message>
        <source>Please select the configuration file</source>
        <translation>Seleccione el archivo de configuración</translation>
    </message>
    <message>
        <source>Configuration Files (*.talox *.TALOX)</source>
        <translation>Archivos de configuración (*.talox *.TALOX)</translation>
    </message>
    <message>
        <source>Error reading file </source>
        <translation>Error al leer el archivo </translation>
    </message>
    <message>
        <source>Configuration read from file </source>
        <translation>Configuración leída del archivo </translation>
    </message>
    <message>
        <source>Open %1</source>
        <translation>Abrir %1</translation>
    </message>
    <message>
        <source>Error writing file </source>
        <translation>Error al escribir el archivo </translation>
    </message>
    <message>
        <source>Not saved: %1. The file on disk is unchanged.</source>
        <translation>No guardado: %1. El archivo en el disco no ha cambiado.</translation>
    </message>
    <message>
        <source>Configuration not saved</source>
        <translation>Configuración no guardada</translation>
    </message>
    <message>
        <source>The configuration could not be saved to %1:
%2

The file on disk is unchanged; your changes are still open in the editor.</source>
        <translation>No se pudo guardar la configuración en %1:
%2

El archivo en el disco no ha cambiado; sus cambios siguen abiertos en el editor.</translation>
    </message>
    <message>
        <source>Configuration file </source>
        <translation>Archivo de configuración </translation>
    </message>
    <message>
        <source> written</source>
        <translation> escrito</translation>
    </message>
    <message>
        <source>Please select the .h file</source>
        <translation>Seleccione el archivo .h</translation>
    </message>
    <message>
        <source>Header Files (*.h)</source>
        <translation>Archivos de cabecera (*.h)</translation>
    </message>
    <message>
        <source>Header file </source>
        <translation>Archivo de cabecera </translation>
    </message>
    <message>
        <source>Defaulted config</source>
        <translation>Configuración predeterminada cargada</translation>
    </message>
    <message>
        <source>New configuration</source>
        <translation>Nueva configuración</translation>
    </message>
    <message>
        <source>Emptied config</source>
        <translation>Configuración vaciada</translation>
    </message>
    <message>
        <source>Empty configuration</source>
        <translation>Configuración vacía</translation>
    </message>
    <message>
        <source>Print to PDF</source>
        <translation>Imprimir en PDF</translation>
    </message>
    <message>
        <source>PDF Files (*.pdf)</source>
        <translation>Archivos PDF (*.pdf)</translation>
    </message>
    <message>
        <source>PDF generation failed : </source>
        <translation>Error al generar el PDF: </translation>
    </message>
    <message>
        <source>PDF generated : </source>
        <translation>PDF generado: </translation>
    </message>
</context>
<context>
    <name>ConfigHistory</name>
    <message>
        <source>&amp;Undo</source>
        <translation>&amp;Deshacer</translation>
    </message>
    <message>
        <source>&amp;Redo</source>
        <translation>&amp;Rehacer</translation>
    </message>
    <message>
        <source>&amp;Undo %1</source>
        <translation>&amp;Deshacer %1</translation>
    </message>
    <message>
        <source>&amp;Redo %1</source>
        <translation>&amp;Rehacer %1</translation>
    </message>
</context>
<context>
    <name>ConfigJson</name>
    <message>
        <source>missing field</source>
        <translation>falta el campo</translation>
    </message>
    <message>
        <source>unknown field</source>
        <translation>campo desconocido</translation>
    </message>
    <message>
        <source>not an object</source>
        <translation>no es un objeto</translation>
    </message>
    <message>
        <source>not a list</source>
        <translation>no es una lista</translation>
    </message>
    <message>
        <source>must hold %1 entries, not %2</source>
        <translation>debe contener %1 entradas, no %2</translation>
    </message>
    <message>
        <source>not a whole number</source>
        <translation>no es un número entero</translation>
    </message>
    <message>
        <source>must be between %1 and %2</source>
        <translation>debe estar entre %1 y %2</translation>
    </message>
    <message>
        <source>must be %1 at this place</source>
        <translation>debe ser %1 en esta posición</translation>
    </message>
    <message>
        <source>not true or false</source>
        <translation>no es true ni false</translation>
    </message>
    <message>
        <source>not a text</source>
        <translation>no es un texto</translation>
    </message>
    <message>
        <source>not a colour #rrggbb: &quot;%1&quot;</source>
        <translation>no es un color #rrggbb: &quot;%1&quot;</translation>
    </message>
    <message>
        <source>%1 is not allowed here</source>
        <translation>%1 no está permitido aquí</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not the name of %2 (&quot;%3&quot;)</source>
        <translation>&quot;%1&quot; no es el nombre de %2 (&quot;%3&quot;)</translation>
    </message>
    <message>
        <source>not a number of 0 or more</source>
        <translation>no es un número mayor o igual que 0</translation>
    </message>
    <message>
        <source>holds bits that have a name</source>
        <translation>contiene bits que tienen nombre</translation>
    </message>
    <message>
        <source>not %1 bytes in hex</source>
        <translation>no son %1 bytes en hexadecimal</translation>
    </message>
    <message>
        <source>does not match nameBytes</source>
        <translation>no coincide con nameBytes</translation>
    </message>
    <message>
        <source>holds a zero character</source>
        <translation>contiene un carácter nulo</translation>
    </message>
    <message>
        <source>longer than %1 bytes in UTF-8</source>
        <translation>ocupa más de %1 bytes en UTF-8</translation>
    </message>
    <message>
        <source>preset %1 is mapped twice</source>
        <translation>el preset %1 está asignado dos veces</translation>
    </message>
    <message>
        <source>must be &quot;%1&quot;</source>
        <translation>debe ser &quot;%1&quot;</translation>
    </message>
    <message>
        <source>Line %1: %2</source>
        <translation>Línea %1: %2</translation>
    </message>
    <message>
        <source>Line %1: the document is not a JSON object</source>
        <translation>Línea %1: el documento no es un objeto JSON</translation>
    </message>
    <message>
        <source>Line %1: field &quot;%2&quot;: %3</source>
        <translation>Línea %1, campo &quot;%2&quot;: %3</translation>
    </message>
    <message>
        <source>The file is larger than any configuration text (%1 bytes).</source>
        <translation>El archivo es mayor que cualquier texto de configuración (%1 bytes).</translation>
    </message>
</context>
<context>
    <name>ControlCopyPaste</name>
    <message>
        <source>knob %1 of page %2</source>
        <translation>perilla %1 de la página %2</translation>
    </message>
    <message>
        <source>switch %1 of page %2</source>
        <translation>pulsador %1 de la página %2</translation>
    </message>
    <message>
        <source>Copied %1</source>
        <translation>%1 copiado</translation>
    </message>
    <message>
        <source>Paste onto %1</source>
        <translation>Pegar en %1</translation>
    </message>
    <message>
        <source>Click a knob or a switch of the grid to copy it</source>
        <translation>Haga clic en una perilla o un pulsador de la cuadrícula para copiarlo</translation>
    </message>
    <message>
        <source>Click a column of the grid to paste onto it</source>
        <translation>Haga clic en una columna de la cuadrícula para pegar en ella</translation>
    </message>
    <message>
        <source>Copy knob %1</source>
        <translation>Copiar perilla %1</translation>
    </message>
    <message>
        <source>Copy switch %1</source>
        <translation>Copiar pulsador %1</translation>
    </message>
    <message>
        <source>Paste %1 onto %2</source>
        <translation>Pegar %1 en %2</translation>
    </message>
    <message>
        <source>knob %1</source>
        <translation>perilla %1</translation>
    </message>
    <message>
        <source>switch %1</source>
        <translation>pulsador %1</translation>
    </message>
</context>
<context>
    <name>ControllerBackups</name>
    <message>
        <source>Backup : no copy of the TALOX™ configuration kept (%1) : %2</source>
        <translation>Copia : no se guardó ninguna copia de la configuración del TALOX™ (%1) : %2</translation>
    </message>
    <message>
        <source>cannot create the folder</source>
        <translation>no se puede crear la carpeta</translation>
    </message>
</context>
<context>
    <name>ControllerCommands</name>
    <message>
        <source>The configuration is from an older firmware.
Please upgrade your firmware first
</source>
        <translation>La configuración procede de un firmware anterior.
Actualice primero su firmware
</translation>
    </message>
    <message>
        <source>getConfiguration : OK</source>
        <translation>getConfiguration: OK</translation>
    </message>
    <message>
        <source>getConfiguration : Timeout during read</source>
        <translation>getConfiguration: tiempo de espera agotado durante la lectura</translation>
    </message>
    <message>
        <source>Get configuration</source>
        <translation>Obtener configuración</translation>
    </message>
    <message>
        <source>Reading configuration...</source>
        <translation>Leyendo la configuración...</translation>
    </message>
    <message>
        <source>Error during transfer</source>
        <translation>Error durante la transferencia</translation>
    </message>
    <message>
        <source>Do you want to try again ?</source>
        <translation>¿Desea intentarlo de nuevo?</translation>
    </message>
    <message>
        <source>Writing configuration...</source>
        <translation>Escribiendo la configuración...</translation>
    </message>
    <message>
        <source>sendConfiguration : </source>
        <translation>sendConfiguration: </translation>
    </message>
    <message>
        <source>Reading log file...</source>
        <translation>Leyendo el registro...</translation>
    </message>
    <message>
        <source>showLog : OK
</source>
        <translation>showLog: OK
</translation>
    </message>
    <message>
        <source>LOG DATA HAS BEEN COPIED TO YOUR CLIPBOARD
</source>
        <translation>EL REGISTRO SE HA COPIADO AL PORTAPAPELES
</translation>
    </message>
    <message>
        <source>showLog : Timeout during read</source>
        <translation>showLog: tiempo de espera agotado durante la lectura</translation>
    </message>
    <message>
        <source>Keeping a copy of the TALOX™ configuration...</source>
        <translation>Guardando una copia de la configuración del TALOX™...</translation>
    </message>
    <message>
        <source>the TALOX™ did not answer</source>
        <translation>el TALOX™ no respondió</translation>
    </message>
    <message>
        <source>the TALOX™ refused the read</source>
        <translation>el TALOX™ rechazó la lectura</translation>
    </message>
    <message>
        <source>the TALOX™ announced %1 bytes</source>
        <translation>el TALOX™ anunció %1 bytes</translation>
    </message>
    <message>
        <source>timeout during read</source>
        <translation>tiempo agotado durante la lectura</translation>
    </message>
</context>
<context>
    <name>ControllerLink</name>
    <message>
        <source>1 command waiting</source>
        <translation>1 orden en espera</translation>
    </message>
    <message>
        <source>%1 commands waiting</source>
        <translation>%1 órdenes en espera</translation>
    </message>
    <message>
        <source>TALOX™ version </source>
        <translation>TALOX™ versión </translation>
    </message>
    <message>
        <source>TALOX™ did not answer</source>
        <translation>El TALOX™ no ha respondido</translation>
    </message>
    <message>
        <source>Disconnected</source>
        <translation>Desconectado</translation>
    </message>
    <message>
        <source>The TALOX™ port %1 cannot be opened: %2</source>
        <translation>No se puede abrir el puerto %1 del TALOX™: %2</translation>
    </message>
    <message>
        <source>To get access, install the editor&apos;s udev rules (see &quot;Access to the controller on Linux&quot; in the README) and plug the TALOX™ in again.</source>
        <translation>Para tener acceso, instale las reglas udev del editor (vea «Access to the controller on Linux» en el README) y vuelva a conectar el TALOX™.</translation>
    </message>
    <message>
        <source>To get access, install the editor&apos;s udev rules (see &quot;Access to the controller on Linux&quot; in the README) and plug the TALOX™ in again, or add your user to the group &quot;%1&quot; that owns the port and log in again.</source>
        <translation>Para tener acceso, instale las reglas udev del editor (vea «Access to the controller on Linux» en el README) y vuelva a conectar el TALOX™, o añada su usuario al grupo «%1», propietario del puerto, y vuelva a iniciar sesión.</translation>
    </message>
</context>
<context>
    <name>ControllerSyncStatus</name>
    <message>
        <source>as on the TALOX™</source>
        <translation>como en el TALOX™</translation>
    </message>
    <message>
        <source>The configuration in the editor is the one the TALOX™ holds, as last read from it or sent to it.</source>
        <translation>La configuración del editor es la del TALOX™, tal como se leyó o envió por última vez.</translation>
    </message>
    <message>
        <source>not sent yet</source>
        <translation>aún no enviada</translation>
    </message>
    <message>
        <source>The configuration in the editor has changes the TALOX™ does not have: &quot;Send configuration&quot; puts them on it.</source>
        <translation>La configuración del editor tiene cambios que el TALOX™ no tiene: «Enviar configuración» los pone en él.</translation>
    </message>
</context>
<context>
    <name>FirmwareUpgrade</name>
    <message>
        <source>Firmware</source>
        <translation>Firmware</translation>
    </message>
    <message>
        <source>Your TALOX™ firmware is not up to date, you need to upgrade it</source>
        <translation>El firmware de su TALOX™ no está actualizado; debe actualizarlo</translation>
    </message>
    <message>
        <source>Flasher not found : </source>
        <translation>No se encuentra el programador: </translation>
    </message>
    <message>
        <source>Cound not get config : Flash aborted.</source>
        <translation>No se pudo leer la configuración: grabación cancelada.</translation>
    </message>
    <message>
        <source>Flashing...</source>
        <translation>Grabando el firmware...</translation>
    </message>
    <message>
        <source>Flash finished.</source>
        <translation>Grabación terminada.</translation>
    </message>
    <message>
        <source>Waiting for the TALOX™ to come back... %1 s</source>
        <translation>Esperando a que vuelva el TALOX™... %1 s</translation>
    </message>
    <message>
        <source>Flash : configuration not restored, the TALOX™ did not come back within %1 s</source>
        <translation>Grabación: configuración no restaurada, el TALOX™ no volvió en %1 s</translation>
    </message>
    <message>
        <source>Firmware upgrade : configuration not restored</source>
        <translation>Actualización del firmware: configuración no restaurada</translation>
    </message>
    <message>
        <source>The TALOX™ did not come back within %1 s after the firmware upgrade: configuration not restored.
It stays in the editor and will be offered to the TALOX™ when it is connected again.</source>
        <translation>El TALOX™ no volvió en los %1 s siguientes a la actualización del firmware: configuración no restaurada.
Se queda en el editor y se ofrecerá al TALOX™ cuando vuelva a conectarse.</translation>
    </message>
    <message>
        <source>Restore configuration</source>
        <translation>Restaurar la configuración</translation>
    </message>
    <message>
        <source>The configuration read before the firmware upgrade was not restored.
Do you want to send it to the TALOX™ now ?</source>
        <translation>La configuración leída antes de la actualización del firmware no se ha restaurado.
¿Desea enviarla ahora al TALOX™?</translation>
    </message>
</context>
<context>
    <name>FlashOverlay</name>
    <message>
        <source>Flashing firmware

Your TALOX screen will turn black.
DO NOT DISCONNECT YOUR TALOX
Wait for completion</source>
        <translation>Grabando el firmware

La pantalla de su TALOX se pondrá en negro.
NO DESCONECTE SU TALOX
Espere a que termine</translation>
    </message>
</context>
<context>
    <name>FlashProcess</name>
    <message>
        <source>Verifying...</source>
        <translation>Verificando...</translation>
    </message>
    <message>
        <source>An Error Occured! Error Code is: </source>
        <translation>¡Se ha producido un error! Código de error: </translation>
    </message>
</context>
<context>
    <name>FlashWindowAdapter</name>
    <message>
        <source>Please select the firmware file</source>
        <translation>Seleccione el archivo de firmware</translation>
    </message>
    <message>
        <source>Firmware Files (*.bin)</source>
        <translation>Archivos de firmware (*.bin)</translation>
    </message>
</context>
<context>
    <name>HarvestCommand</name>
    <message>
        <source>Please select the destination H file</source>
        <translation>Seleccione el archivo H de destino</translation>
    </message>
    <message>
        <source>Header Files (*.h)</source>
        <translation>Archivos de cabecera (*.h)</translation>
    </message>
    <message>
        <source>Could not write </source>
        <translation>No se pudo escribir </translation>
    </message>
    <message>
        <source>Header file </source>
        <translation>Archivo de cabecera </translation>
    </message>
    <message>
        <source> written</source>
        <translation> escrito</translation>
    </message>
</context>
<context>
    <name>HarvestJob</name>
    <message>
        <source>Error</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>No AxeFX connected</source>
        <translation>No hay ningún AxeFX conectado</translation>
    </message>
    <message>
        <source>Parameter harvest cancelled: nothing written</source>
        <translation>Lectura de parámetros cancelada: no se ha escrito nada</translation>
    </message>
</context>
<context>
    <name>HarvestProgressWindow</name>
    <message>
        <source>Parameter harvest</source>
        <translation>Lectura de parámetros</translation>
    </message>
    <message>
        <source>Harvest progress</source>
        <translation>Progreso de la lectura de parámetros</translation>
    </message>
</context>
<context>
    <name>LanguageMenu</name>
    <message>
        <source>System</source>
        <translation>Sistema</translation>
    </message>
</context>
<context>
    <name>LogViewDialog</name>
    <message>
        <source>TALOX™ log</source>
        <translation>Registro del TALOX™</translation>
    </message>
    <message>
        <source>Find in the log</source>
        <translation>Buscar en el registro</translation>
    </message>
    <message>
        <source>Find next</source>
        <translation>Buscar siguiente</translation>
    </message>
    <message>
        <source>&amp;Find:</source>
        <translation>&amp;Buscar:</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>&amp;Edit</source>
        <translation>&amp;Editar</translation>
    </message>
    <message>
        <source>Options</source>
        <translation>Opciones</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>Idioma</translation>
    </message>
    <message>
        <source>Upgrade firmware</source>
        <translation>Actualizar firmware</translation>
    </message>
    <message>
        <source>Upgrade TALOX™ firmware from embedded file</source>
        <translation>Actualiza el firmware del TALOX™ con el archivo incorporado</translation>
    </message>
    <message>
        <source>Upgrade from file</source>
        <translation>Actualizar desde archivo</translation>
    </message>
    <message>
        <source>Upgrade TALOX™ from a local file</source>
        <translation>Actualiza el TALOX™ desde un archivo local</translation>
    </message>
    <message>
        <source>Get configuration</source>
        <translation>Obtener configuración</translation>
    </message>
    <message>
        <source>Get configuration from your TALOX™</source>
        <translation>Obtiene la configuración de su TALOX™</translation>
    </message>
    <message>
        <source>New configuration</source>
        <translation>Nueva configuración</translation>
    </message>
    <message>
        <source>Load the default configuration</source>
        <translation>Carga la configuración predeterminada</translation>
    </message>
    <message>
        <source>Send configuration</source>
        <translation>Enviar configuración</translation>
    </message>
    <message>
        <source>Send configuration to your TALOX™</source>
        <translation>Envía la configuración a su TALOX™</translation>
    </message>
    <message>
        <source>Reset TALOX™</source>
        <translation>Reiniciar el TALOX™</translation>
    </message>
    <message>
        <source>Resets your TALOX™</source>
        <translation>Reinicia su TALOX™</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>Salir</translation>
    </message>
    <message>
        <source>Load configuration</source>
        <translation>Cargar configuración</translation>
    </message>
    <message>
        <source>Load configuration from a local file</source>
        <translation>Carga una configuración desde un archivo local</translation>
    </message>
    <message>
        <source>Save configuration</source>
        <translation>Guardar configuración</translation>
    </message>
    <message>
        <source>Save configuration to a local file</source>
        <translation>Guarda la configuración en un archivo local</translation>
    </message>
    <message>
        <source>Read configuration on startup</source>
        <translation>Leer la configuración al iniciar</translation>
    </message>
    <message>
        <source>Read TALOX™ configuration on startup</source>
        <translation>Lee la configuración del TALOX™ al iniciar</translation>
    </message>
    <message>
        <source>Preserve configuration on upgrade</source>
        <translation>Conservar la configuración al actualizar</translation>
    </message>
    <message>
        <source>Preserve TALOX™ configuration on upgrade</source>
        <translation>Conserva la configuración del TALOX™ al actualizar el firmware</translation>
    </message>
    <message>
        <source>Save configuration as...</source>
        <translation>Guardar configuración como...</translation>
    </message>
    <message>
        <source>Release Notes</source>
        <translation>Notas de la versión</translation>
    </message>
    <message>
        <source>See release notes</source>
        <translation>Ver las notas de la versión</translation>
    </message>
    <message>
        <source>Display offset 1</source>
        <translation>Desplazar la numeración en 1</translation>
    </message>
    <message>
        <source>Offset presets numbers by 1</source>
        <translation>Desplaza en 1 los números de los presets</translation>
    </message>
    <message>
        <source>Number pages</source>
        <translation>Numerar las páginas</translation>
    </message>
    <message>
        <source>Generate PDF</source>
        <translation>Generar PDF</translation>
    </message>
    <message>
        <source>Generate a PDF file from actual configuration</source>
        <translation>Genera un archivo PDF de la configuración actual</translation>
    </message>
    <message>
        <source>Identify connected TALOX™</source>
        <translation>Identificar el TALOX™ conectado</translation>
    </message>
    <message>
        <source>Verify firmware when flashing</source>
        <translation>Verificar el firmware al grabarlo</translation>
    </message>
    <message>
        <source>Check for updates</source>
        <translation>Buscar actualizaciones</translation>
    </message>
    <message>
        <source>Set Timeouts and Acceleration...</source>
        <translation>Tiempos y aceleración...</translation>
    </message>
    <message>
        <source>Set Timeouts and maximum knob acceleration</source>
        <translation>Ajusta los tiempos y la aceleración máxima de las perillas</translation>
    </message>
    <message>
        <source>Exit alt. knob with click</source>
        <translation>Salir de la perilla alt. con un clic</translation>
    </message>
    <message>
        <source>Get log</source>
        <translation>Obtener el registro</translation>
    </message>
    <message>
        <source>Set Colors...</source>
        <translation>Colores...</translation>
    </message>
    <message>
        <source>set TALOX&apos;s display colors</source>
        <translation>Ajusta los colores de la pantalla del TALOX</translation>
    </message>
    <message>
        <source>Empty configuration</source>
        <translation>Configuración vacía</translation>
    </message>
    <message>
        <source>Loads an empty configuration</source>
        <translation>Carga una configuración vacía</translation>
    </message>
    <message>
        <source>Offline at startup</source>
        <translation>Sin conexión al iniciar</translation>
    </message>
    <message>
        <source>If checked, your TALOX will start in offline mode</source>
        <translation>Si está marcado, su TALOX se inicia en modo sin conexión</translation>
    </message>
    <message>
        <source>Automatic instance selection</source>
        <translation>Selección automática de instancia</translation>
    </message>
    <message>
        <source>If checked, the TALOX will automatically select a block instance that is preset in the current preset (for example, if no AMP1 is present, the AMP2 block will be displayed in the AMP page)</source>
        <translation>Si está marcado, el TALOX selecciona automáticamente una instancia de bloque presente en el preset actual (por ejemplo, si no hay AMP1, la página AMP muestra el bloque AMP2)</translation>
    </message>
    <message>
        <source>&amp;Undo</source>
        <translation>&amp;Deshacer</translation>
    </message>
    <message>
        <source>Undoes the last change of the configuration</source>
        <translation>Deshace el último cambio de la configuración</translation>
    </message>
    <message>
        <source>&amp;Redo</source>
        <translation>&amp;Rehacer</translation>
    </message>
    <message>
        <source>Makes the change undone last again</source>
        <translation>Vuelve a aplicar el último cambio deshecho</translation>
    </message>
    <message>
        <source>&amp;Copy control</source>
        <translation>&amp;Copiar asignación</translation>
    </message>
    <message>
        <source>Copies the assignment of the knob or switch that has the focus</source>
        <translation>Copia la asignación de la perilla o el pulsador que tiene el foco</translation>
    </message>
    <message>
        <source>&amp;Paste control</source>
        <translation>&amp;Pegar asignación</translation>
    </message>
    <message>
        <source>Pastes the copied assignment onto the column that has the focus</source>
        <translation>Pega la asignación copiada en la columna que tiene el foco</translation>
    </message>
    <message>
        <source>E&amp;xport as text...</source>
        <translation>E&amp;xportar como texto...</translation>
    </message>
    <message>
        <source>Writes the configuration as a readable text (JSON) file</source>
        <translation>Escribe la configuración en un archivo de texto legible (JSON)</translation>
    </message>
    <message>
        <source>&amp;Import from text...</source>
        <translation>&amp;Importar desde texto...</translation>
    </message>
    <message>
        <source>Reads a configuration from a text (JSON) file</source>
        <translation>Lee una configuración desde un archivo de texto (JSON)</translation>
    </message>
    <message>
        <source>ScreenSaver when put Offline</source>
        <translation>Salvapantallas al pasar a sin conexión</translation>
    </message>
    <message>
        <source>creating page %1</source>
        <translation>creando la página %1</translation>
    </message>
    <message>
        <source>Looking for a connected TALOX</source>
        <translation>Buscando un TALOX conectado</translation>
    </message>
    <message>
        <source>Reading TALOX configuration</source>
        <translation>Leyendo la configuración del TALOX</translation>
    </message>
    <message>
        <source>Checking for an update</source>
        <translation>Buscando una actualización</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Advertencia</translation>
    </message>
    <message>
        <source>Disabling this option, your configuration will be lost on upgrade, and replaced by a default one</source>
        <translation>Si desactiva esta opción, su configuración se perderá al actualizar y se sustituirá por una predeterminada</translation>
    </message>
    <message>
        <source>Controller backups...</source>
        <translation>Copias del controlador...</translation>
    </message>
    <message>
        <source>Copies of the TALOX™ configuration kept after every read and before every send</source>
        <translation>Copias de la configuración del TALOX™ tras cada lectura y antes de cada envío</translation>
    </message>
    <message>
        <source>Open or send a copy of the TALOX™ configuration kept after a read or before a send</source>
        <translation>Abrir o enviar una copia de la configuración del TALOX™ guardada tras una lectura o antes de un envío</translation>
    </message>
    <message>
        <source>Restore unsaved changes</source>
        <translation>Restaurar los cambios sin guardar</translation>
    </message>
    <message>
        <source>Log</source>
        <translation>Registro</translation>
    </message>
    <message>
        <source>What the editor did, the newest line last</source>
        <translation>Lo que hizo el editor, la línea más reciente al final</translation>
    </message>
    <message>
        <source>Pages</source>
        <translation>Páginas</translation>
    </message>
</context>
<context>
    <name>MappingDialog</name>
    <message>
        <source>Page mapping</source>
        <translation>Asignación de páginas</translation>
    </message>
    <message>
        <source>Preset</source>
        <translation>Preset</translation>
    </message>
    <message>
        <source>Page</source>
        <translation>Página</translation>
    </message>
    <message>
        <source>&lt;No Change&gt;</source>
        <translation>&lt;Sin cambio&gt;</translation>
    </message>
    <message>
        <source>The page each preset recalls</source>
        <translation>La página que recupera cada preset</translation>
    </message>
</context>
<context>
    <name>MyWidgetAction</name>
    <message>
        <source>SPI div : </source>
        <translation>Divisor SPI: </translation>
    </message>
    <message>
        <source>Set</source>
        <translation>Aplicar</translation>
    </message>
    <message>
        <source>Set SPI divider</source>
        <translation>Fijar el divisor SPI</translation>
    </message>
    <message>
        <source>SPI divider</source>
        <translation>Divisor SPI</translation>
    </message>
</context>
<context>
    <name>PageCommands</name>
    <message>
        <source>Move page %1 to position %2</source>
        <translation>Mover la página %1 a la posición %2</translation>
    </message>
    <message>
        <source>Page Name</source>
        <translation>Nombre de la página</translation>
    </message>
    <message>
        <source>Rename page %1</source>
        <translation>Renombrar la página %1</translation>
    </message>
    <message>
        <source>Copy page %1 to page %2</source>
        <translation>Copiar la página %1 en la página %2</translation>
    </message>
    <message>
        <source>Reset page colors</source>
        <translation>Restablecer los colores de las páginas</translation>
    </message>
    <message>
        <source>Show this page on TALOX</source>
        <translation>Mostrar esta página en el TALOX</translation>
    </message>
    <message>
        <source>Rename</source>
        <translation>Renombrar</translation>
    </message>
    <message>
        <source>Copy this page to page</source>
        <translation>Copiar esta página en la página</translation>
    </message>
    <message>
        <source>Set page color</source>
        <translation>Elegir el color de la página</translation>
    </message>
    <message>
        <source>Set page %1 color</source>
        <translation>Cambiar el color de la página %1</translation>
    </message>
</context>
<context>
    <name>PageEditor</name>
    <message>
        <source>Drive</source>
        <translation>Drive</translation>
    </message>
    <message>
        <source>Bass</source>
        <translation>Graves</translation>
    </message>
    <message>
        <source>Mid</source>
        <translation>Medios</translation>
    </message>
    <message>
        <source>Treble</source>
        <translation>Agudos</translation>
    </message>
    <message>
        <source>Pres</source>
        <translation>Pres.</translation>
    </message>
    <message>
        <source>Depth</source>
        <translation>Depth</translation>
    </message>
    <message>
        <source>M.V.</source>
        <translation>M.V.</translation>
    </message>
    <message>
        <source>Level</source>
        <translation>Nivel</translation>
    </message>
    <message>
        <source>Global Knob</source>
        <translation>Perilla global</translation>
    </message>
    <message>
        <source>Knob block</source>
        <translation>Bloque de perilla</translation>
    </message>
    <message>
        <source>Knob param</source>
        <translation>Parám. de perilla</translation>
    </message>
    <message>
        <source>Global Switch</source>
        <translation>Pulsador global</translation>
    </message>
    <message>
        <source>Switch clicked</source>
        <translation>Clic del pulsador</translation>
    </message>
    <message>
        <source>Switch block</source>
        <translation>Bloque de pulsador</translation>
    </message>
    <message>
        <source>Switch param</source>
        <translation>Parám. de pulsador</translation>
    </message>
    <message>
        <source>Switch long press</source>
        <translation>Pulsación larga</translation>
    </message>
    <message>
        <source>Switch double click</source>
        <translation>Doble clic</translation>
    </message>
    <message>
        <source>You can reorder pages by drag&apos;n drop
Double-click a page name to rename it.
Context-menu is available on page labels.</source>
        <translation>Puede reordenar las páginas arrastrándolas
Haga doble clic en el nombre de una página para renombrarla.
Las pestañas de las páginas tienen menú contextual.</translation>
    </message>
    <message>
        <source>Front panel</source>
        <translation>Panel frontal</translation>
    </message>
    <message>
        <source>Opens the maker&apos;s web page</source>
        <translation>Abre la página web del fabricante</translation>
    </message>
    <message>
        <source>%1 grid</source>
        <translation>Cuadrícula de %1</translation>
    </message>
    <message>
        <source>One column per control; arrow keys move, Space opens a list</source>
        <translation>Una columna por control; las flechas mueven, Espacio abre una lista</translation>
    </message>
</context>
<context>
    <name>PageGridModel</name>
    <message>
        <source>on</source>
        <translation>activado</translation>
    </message>
    <message>
        <source>off</source>
        <translation>desactivado</translation>
    </message>
    <message>
        <source>%1, %2 knob</source>
        <translation>%1, perilla %2</translation>
    </message>
    <message>
        <source>%1, %2 switch</source>
        <translation>%1, pulsador %2</translation>
    </message>
    <message>
        <source>Page %1</source>
        <translation>Página %1</translation>
    </message>
    <message>
        <source>Page %1 %2</source>
        <translation>Página %1 %2</translation>
    </message>
    <message>
        <source>global</source>
        <translation>global</translation>
    </message>
    <message>
        <source>block</source>
        <translation>bloque</translation>
    </message>
    <message>
        <source>parameter</source>
        <translation>parámetro</translation>
    </message>
    <message>
        <source>click</source>
        <translation>clic</translation>
    </message>
    <message>
        <source>long press</source>
        <translation>pulsación larga</translation>
    </message>
    <message>
        <source>double click</source>
        <translation>doble clic</translation>
    </message>
    <message>
        <source>divider</source>
        <translation>separador</translation>
    </message>
    <message>
        <source>divider below the switch</source>
        <translation>separador bajo el pulsador</translation>
    </message>
    <message>
        <source>%1, %2</source>
        <translation>%1, %2</translation>
    </message>
    <message>
        <source>%1, %2: %3</source>
        <translation>%1, %2: %3</translation>
    </message>
    <message>
        <source>none</source>
        <translation>ninguno</translation>
    </message>
    <message>
        <source>List; Space, F4 or Alt+Down opens it</source>
        <translation>Lista; Espacio, F4 o Alt+Abajo la abre</translation>
    </message>
    <message>
        <source>Not used with this setting</source>
        <translation>Sin uso con este ajuste</translation>
    </message>
    <message>
        <source>Divider</source>
        <translation>Separador</translation>
    </message>
    <message>
        <source>Divider below the switch</source>
        <translation>Separador bajo el pulsador</translation>
    </message>
    <message>
        <source>Set knob %1 block</source>
        <translation>Elegir el bloque de la perilla %1</translation>
    </message>
    <message>
        <source>Set switch %1 block</source>
        <translation>Elegir el bloque del pulsador %1</translation>
    </message>
    <message>
        <source>Set knob %1 parameter</source>
        <translation>Elegir el parámetro de la perilla %1</translation>
    </message>
    <message>
        <source>Set switch %1 parameter</source>
        <translation>Elegir el parámetro del pulsador %1</translation>
    </message>
    <message>
        <source>Set switch %1 click action</source>
        <translation>Elegir la acción de clic del pulsador %1</translation>
    </message>
    <message>
        <source>Set switch %1 long press action</source>
        <translation>Elegir la acción de pulsación larga del pulsador %1</translation>
    </message>
    <message>
        <source>Set switch %1 double click action</source>
        <translation>Elegir la acción de doble clic del pulsador %1</translation>
    </message>
    <message>
        <source>Make knob %1 global</source>
        <translation>Hacer global la perilla %1</translation>
    </message>
    <message>
        <source>Make knob %1 per page</source>
        <translation>Hacer la perilla %1 propia de cada página</translation>
    </message>
    <message>
        <source>Make switch %1 global</source>
        <translation>Hacer global el pulsador %1</translation>
    </message>
    <message>
        <source>Make switch %1 per page</source>
        <translation>Hacer el pulsador %1 propio de cada página</translation>
    </message>
</context>
<context>
    <name>PageSettingsBar</name>
    <message>
        <source>Page mapping  </source>
        <translation>Asignación de páginas  </translation>
    </message>
    <message>
        <source>Edit mapping</source>
        <translation>Editar asignación</translation>
    </message>
    <message>
        <source>Page Mapping : If enabled, each AxeFx preset recall will also recall automatically a page on the TALOX</source>
        <translation>Asignación de páginas: si está activada, cada cambio de preset del AxeFx recupera también automáticamente una página en el TALOX</translation>
    </message>
    <message>
        <source>Page Count</source>
        <translation>Número de páginas</translation>
    </message>
    <message>
        <source>How many pages do you use ?</source>
        <translation>¿Cuántas páginas usa?</translation>
    </message>
    <message>
        <source>CC channel</source>
        <translation>Canal CC</translation>
    </message>
    <message>
        <source>MIDI CC channel</source>
        <translation>Canal MIDI de los CC</translation>
    </message>
    <message>
        <source>Turn page mapping on</source>
        <translation>Activar la asignación de páginas</translation>
    </message>
    <message>
        <source>Turn page mapping off</source>
        <translation>Desactivar la asignación de páginas</translation>
    </message>
    <message>
        <source>Set page count to %1</source>
        <translation>Fijar el número de páginas en %1</translation>
    </message>
    <message>
        <source>Set CC channel to %1</source>
        <translation>Fijar el canal CC en %1</translation>
    </message>
</context>
<context>
    <name>PageWidgets</name>
    <message>
        <source>If checked, the knob will have the same function across every page</source>
        <translation>Si está marcado, la perilla tiene la misma función en todas las páginas</translation>
    </message>
    <message>
        <source>If checked, the switch will have the same function across every page</source>
        <translation>Si está marcado, el pulsador tiene la misma función en todas las páginas</translation>
    </message>
</context>
<context>
    <name>PdfReport</name>
    <message>
        <source>TALOX configuration</source>
        <translation>Configuración del TALOX</translation>
    </message>
    <message>
        <source>Page %1/%2</source>
        <translation>Página %1/%2</translation>
    </message>
</context>
<context>
    <name>QColorButton</name>
    <message>
        <source>red %1, green %2, blue %3</source>
        <translation>rojo %1, verde %2, azul %3</translation>
    </message>
    <message>
        <source>none</source>
        <translation>ninguno</translation>
    </message>
    <message>
        <source>Colour: %1</source>
        <translation>Color: %1</translation>
    </message>
    <message>
        <source>%1 colour: %2</source>
        <translation>Color %1: %2</translation>
    </message>
    <message>
        <source>Opens a colour dialog</source>
        <translation>Abre un selector de color</translation>
    </message>
</context>
<context>
    <name>ReadableDifferences</name>
    <message>
        <source>(none)</source>
        <translation>(ninguno)</translation>
    </message>
    <message>
        <source>empty</source>
        <translation>vacío</translation>
    </message>
    <message>
        <source>%1 (in the editor: %2)</source>
        <translation>%1 (en el editor: %2)</translation>
    </message>
    <message>
        <source>page %1, knob %2</source>
        <translation>página %1, perilla %2</translation>
    </message>
    <message>
        <source>page %1, switch %2</source>
        <translation>página %1, pulsador %2</translation>
    </message>
    <message>
        <source>page %1, %2: %3</source>
        <translation>página %1, %2: %3</translation>
    </message>
    <message>
        <source>column %1, %2: %3</source>
        <translation>columna %1, %2: %3</translation>
    </message>
    <message>
        <source>settings, %1: %2</source>
        <translation>ajustes, %1: %2</translation>
    </message>
    <message>
        <source>preset %1: page %2</source>
        <translation>preset %1: página %2</translation>
    </message>
</context>
<context>
    <name>RecordOptionActions</name>
    <message>
        <source>Number the pages</source>
        <translation>Numerar las páginas</translation>
    </message>
    <message>
        <source>Stop numbering the pages</source>
        <translation>Dejar de numerar las páginas</translation>
    </message>
    <message>
        <source>Turn on %1</source>
        <translation>Activar %1</translation>
    </message>
    <message>
        <source>Turn off %1</source>
        <translation>Desactivar %1</translation>
    </message>
</context>
<context>
    <name>RecoveryKeeper</name>
    <message>
        <source>Unsaved changes could not be kept for recovery : %1</source>
        <translation>Los cambios sin guardar no se pudieron conservar para recuperarlos : %1</translation>
    </message>
    <message>
        <source>Unreadable recovery file ignored : %1</source>
        <translation>Archivo de recuperación ilegible ignorado : %1</translation>
    </message>
    <message>
        <source>a configuration never saved</source>
        <translation>una configuración nunca guardada</translation>
    </message>
    <message>
        <source>Unsaved changes</source>
        <translation>Cambios sin guardar</translation>
    </message>
    <message>
        <source>Unsaved changes to %1 from %2 can be restored. Restore them?</source>
        <translation>Se pueden restaurar cambios sin guardar de %1 del %2. ¿Restaurarlos?</translation>
    </message>
    <message>
        <source>Unsaved changes to %1 from %2 restored</source>
        <translation>Cambios sin guardar de %1 del %2 restaurados</translation>
    </message>
    <message>
        <source>The unsaved changes could not be moved to the backups : %1</source>
        <translation>Los cambios sin guardar no se pudieron mover a las copias : %1</translation>
    </message>
    <message>
        <source>Recovery file left alone, its lock is not a plain file : %1</source>
        <translation>Archivo de recuperación no tocado, su bloqueo no es un archivo normal : %1</translation>
    </message>
</context>
<context>
    <name>ReleaseNotesDialog</name>
    <message>
        <source>Release Notes</source>
        <translation>Notas de la versión</translation>
    </message>
</context>
<context>
    <name>ScriptCommands</name>
    <message>
        <source>Error reading file %1</source>
        <translation>Error al leer el archivo %1</translation>
    </message>
    <message>
        <source>Cannot write %1: %2</source>
        <translation>No se puede escribir %1: %2</translation>
    </message>
    <message>
        <source>No TALOX controller found</source>
        <translation>No se encontró ningún controlador TALOX</translation>
    </message>
    <message>
        <source>Cannot open %1: %2</source>
        <translation>No se puede abrir %1: %2</translation>
    </message>
    <message>
        <source>TALOX™ did not answer</source>
        <translation>El TALOX™ no ha respondido</translation>
    </message>
    <message>
        <source>Reading configuration...</source>
        <translation>Leyendo la configuración...</translation>
    </message>
    <message>
        <source>The controller refused to give its configuration</source>
        <translation>El controlador se negó a dar su configuración</translation>
    </message>
    <message>
        <source>The configuration is from an older firmware.
Please upgrade your firmware first
</source>
        <translation>La configuración procede de un firmware anterior.
Actualice primero su firmware
</translation>
    </message>
    <message>
        <source>getConfiguration : Timeout during read</source>
        <translation>getConfiguration: tiempo de espera agotado durante la lectura</translation>
    </message>
    <message>
        <source>Writing configuration...</source>
        <translation>Escribiendo la configuración...</translation>
    </message>
    <message>
        <source>sendConfiguration : </source>
        <translation>sendConfiguration: </translation>
    </message>
    <message>
        <source>Cannot write to the controller</source>
        <translation>No se puede escribir en el controlador</translation>
    </message>
    <message>
        <source>no answer</source>
        <translation>sin respuesta</translation>
    </message>
    <message>
        <source>PDF generation failed : </source>
        <translation>Error al generar el PDF: </translation>
    </message>
</context>
<context>
    <name>SettingsCommands</name>
    <message>
        <source>Set timeouts</source>
        <translation>Ajustar los tiempos</translation>
    </message>
    <message>
        <source>Set colors</source>
        <translation>Ajustar los colores</translation>
    </message>
    <message>
        <source>Edit page mapping</source>
        <translation>Editar la asignación de páginas</translation>
    </message>
</context>
<context>
    <name>SingleInstance</name>
    <message>
        <source>No private folder for the editor&apos;s socket</source>
        <translation>No hay carpeta privada para el socket del editor</translation>
    </message>
    <message>
        <source>Another editor is running</source>
        <translation>Ya se está ejecutando otro editor</translation>
    </message>
</context>
<context>
    <name>StatusArea</name>
    <message>
        <source>Commands wait until the TALOX™ has finished the current exchange.</source>
        <translation>Las órdenes esperan a que el TALOX™ termine el intercambio en curso.</translation>
    </message>
    <message>
        <source>Progress</source>
        <translation>Progreso</translation>
    </message>
</context>
<context>
    <name>TextFormCommands</name>
    <message>
        <source>Export as text</source>
        <translation>Exportar como texto</translation>
    </message>
    <message>
        <source>Error writing file </source>
        <translation>Error al escribir el archivo </translation>
    </message>
    <message>
        <source>Text file %1 written</source>
        <translation>Archivo de texto %1 escrito</translation>
    </message>
    <message>
        <source>Import from text</source>
        <translation>Importar desde texto</translation>
    </message>
    <message>
        <source>Not imported: %1</source>
        <translation>No importado: %1</translation>
    </message>
    <message>
        <source>Import %1</source>
        <translation>Importar %1</translation>
    </message>
    <message>
        <source>Configuration imported from text file %1</source>
        <translation>Configuración importada del archivo de texto %1</translation>
    </message>
    <message>
        <source>Export the configuration as text</source>
        <translation>Exportar la configuración como texto</translation>
    </message>
    <message>
        <source>Configuration texts (*.json)</source>
        <translation>Textos de configuración (*.json)</translation>
    </message>
    <message>
        <source>Import a configuration text</source>
        <translation>Importar un texto de configuración</translation>
    </message>
</context>
<context>
    <name>TimeoutsDialog</name>
    <message>
        <source>Timeouts</source>
        <translation>Tiempos</translation>
    </message>
    <message>
        <source>Knob screen</source>
        <translation>Pantalla de perilla</translation>
    </message>
    <message>
        <source> ms</source>
        <translation> ms</translation>
    </message>
    <message>
        <source>Popups</source>
        <translation>Ventanas emergentes</translation>
    </message>
    <message>
        <source>Screen-saver</source>
        <translation>Salvapantallas</translation>
    </message>
    <message>
        <source> s</source>
        <translation> s</translation>
    </message>
    <message>
        <source>Max knob acceleration</source>
        <translation>Aceleración máx. de perillas</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
</context>
<context>
    <name>ToolBarRows</name>
    <message>
        <source>Light : </source>
        <translation>Brillo: </translation>
    </message>
    <message>
        <source>Light</source>
        <translation>Luz</translation>
    </message>
    <message>
        <source>Backlight of the TALOX™, 0 to 255</source>
        <translation>Retroiluminación del TALOX™, de 0 a 255</translation>
    </message>
</context>
<context>
    <name>UpdateCheck</name>
    <message>
        <source>Check for updates : error</source>
        <translation>Búsqueda de actualizaciones: error</translation>
    </message>
    <message>
        <source>Update found !</source>
        <translation>¡Actualización encontrada!</translation>
    </message>
    <message>
        <source>Downloading update...</source>
        <translation>Descargando la actualización...</translation>
    </message>
    <message>
        <source>Check for updates : No update found</source>
        <translation>Búsqueda de actualizaciones: no hay actualizaciones</translation>
    </message>
    <message>
        <source>Check for updates : TALOXEdit %1 is available; this installation is updated by its package manager</source>
        <translation>Búsqueda de actualizaciones: TALOXEdit %1 está disponible; esta instalación se actualiza con su gestor de paquetes</translation>
    </message>
    <message>
        <source>TALOXEdit %1 is available.
Open its download page?</source>
        <translation>TALOXEdit %1 está disponible.
¿Abrir su página de descarga?</translation>
    </message>
    <message>
        <source>Error downloading update.</source>
        <translation>Error al descargar la actualización.</translation>
    </message>
    <message>
        <source>Update saved to </source>
        <translation>Actualización guardada en </translation>
    </message>
    <message>
        <source>Could not write to </source>
        <translation>No se pudo escribir en </translation>
    </message>
</context>
<context>
    <name>WindowTitle</name>
    <message>
        <source> [TALOX™ did not answer]</source>
        <translation> [el TALOX™ no ha respondido]</translation>
    </message>
    <message>
        <source> [connected to TALOX™ version </source>
        <translation> [conectado al TALOX™ versión </translation>
    </message>
</context>
<context>
    <name>main</name>
    <message>
        <source>TALOXEdit is already running but does not answer.</source>
        <translation>TALOXEdit ya se está ejecutando, pero no responde.</translation>
    </message>
</context>
</TS>
