<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de">
<context>
    <name>BackupCommands</name>
    <message>
        <source>Error reading file %1</source>
        <translation>Fehler beim Lesen der Datei %1</translation>
    </message>
    <message>
        <source>Open backup of %1</source>
        <translation>Sicherung vom %1 öffnen</translation>
    </message>
    <message>
        <source>Send to the TALOX™</source>
        <translation>An den TALOX™ senden</translation>
    </message>
    <message>
        <source>Send the copy taken %1 to the TALOX™?
What the TALOX™ holds now is kept as a copy first.</source>
        <translation>Die Sicherung vom %1 an den TALOX™ senden?
Was der TALOX™ jetzt enthält, wird vorher gesichert.</translation>
    </message>
</context>
<context>
    <name>BackupStore</name>
    <message>
        <source>read</source>
        <translation>gelesen</translation>
    </message>
    <message>
        <source>before send</source>
        <translation>vor dem Senden</translation>
    </message>
    <message>
        <source>before upgrade</source>
        <translation>vor dem Update</translation>
    </message>
    <message>
        <source>unsaved changes</source>
        <translation>ungespeicherte Änderungen</translation>
    </message>
    <message>
        <source>cannot create the folder %1</source>
        <translation>Ordner %1 kann nicht angelegt werden</translation>
    </message>
    <message>
        <source>too many copies taken in the same millisecond</source>
        <translation>zu viele Kopien in derselben Millisekunde</translation>
    </message>
    <message>
        <source>the name %1 is taken by something else</source>
        <translation>der Name %1 ist schon anderweitig belegt</translation>
    </message>
</context>
<context>
    <name>BackupsDialog</name>
    <message>
        <source>Controller backups</source>
        <translation>Sicherungen des Controllers</translation>
    </message>
    <message>
        <source>Copies of the TALOX™ configuration, kept after every read and before every send or firmware upgrade. Newest first.</source>
        <translation>Sicherungen der TALOX™-Konfiguration, angelegt nach jedem Lesen und vor jedem Senden oder Firmware-Update. Die neueste zuerst.</translation>
    </message>
    <message>
        <source>Backups</source>
        <translation>Sicherungen</translation>
    </message>
    <message>
        <source>Each copy with the time it was taken, why, the name of its first page and how it differs from the configuration in the editor</source>
        <translation>Jede Sicherung mit Zeitpunkt, Anlass, dem Namen ihrer ersten Seite und ihren Unterschieden zur Konfiguration im Editor</translation>
    </message>
    <message>
        <source>Taken</source>
        <translation>Angelegt</translation>
    </message>
    <message>
        <source>Occasion</source>
        <translation>Anlass</translation>
    </message>
    <message>
        <source>Page 1</source>
        <translation>Seite 1</translation>
    </message>
    <message>
        <source>Differences from the editor</source>
        <translation>Unterschiede zum Editor</translation>
    </message>
    <message>
        <source>&amp;What the selected copy holds where it differs from the editor:</source>
        <translation>&amp;Was die gewählte Sicherung enthält, wo sie vom Editor abweicht:</translation>
    </message>
    <message>
        <source>&amp;Open</source>
        <translation>Ö&amp;ffnen</translation>
    </message>
    <message>
        <source>Replace the configuration in the editor by the selected copy (Undo brings it back)</source>
        <translation>Die Konfiguration im Editor durch die gewählte Sicherung ersetzen (Rückgängig holt sie zurück)</translation>
    </message>
    <message>
        <source>&amp;Send to the TALOX™</source>
        <translation>An den TALOX™ &amp;senden</translation>
    </message>
    <message>
        <source>Show &amp;folder</source>
        <translation>&amp;Ordner zeigen</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>(unreadable)</source>
        <translation>(nicht lesbar)</translation>
    </message>
    <message>
        <source>No copies yet. One is kept each time the configuration is read from the TALOX™, and before each send or firmware upgrade.</source>
        <translation>Noch keine Sicherungen. Eine wird bei jedem Lesen der Konfiguration vom TALOX™ angelegt, und vor jedem Senden oder Firmware-Update.</translation>
    </message>
    <message>
        <source>same as the editor</source>
        <translation>wie im Editor</translation>
    </message>
    <message numerus="yes">
        <source>%1, and %n more</source>
        <translation>
            <numerusform>%1 und %n weiterer</numerusform>
            <numerusform>%1 und %n weitere</numerusform>
        </translation>
    </message>
    <message>
        <source>This copy cannot be read.</source>
        <translation>Diese Sicherung kann nicht gelesen werden.</translation>
    </message>
    <message>
        <source>The same configuration as in the editor.</source>
        <translation>Dieselbe Konfiguration wie im Editor.</translation>
    </message>
    <message>
        <source>Send the selected copy to the TALOX™; what it holds now is kept as a copy first</source>
        <translation>Die gewählte Sicherung an den TALOX™ senden; was er jetzt enthält, wird vorher gesichert</translation>
    </message>
    <message>
        <source>No TALOX™ connected</source>
        <translation>Kein TALOX™ angeschlossen</translation>
    </message>
</context>
<context>
    <name>CColorsDialog</name>
    <message>
        <source>TALOX colors</source>
        <translation>TALOX-Farben</translation>
    </message>
    <message>
        <source>Parameters names 1-5</source>
        <translation>Parameternamen 1-5</translation>
    </message>
    <message>
        <source>Parameters names 6-8</source>
        <translation>Parameternamen 6-8</translation>
    </message>
    <message>
        <source>Parameters names 9-12</source>
        <translation>Parameternamen 9-12</translation>
    </message>
    <message>
        <source>Blocks names</source>
        <translation>Blocknamen</translation>
    </message>
    <message>
        <source>Preset name</source>
        <translation>Preset-Name</translation>
    </message>
    <message>
        <source>Defaut Page color (Set individual page color in its context menu)</source>
        <translation>Standard-Seitenfarbe (die Farbe einer einzelnen Seite im Kontextmenü der Seite festlegen)</translation>
    </message>
    <message>
        <source>Parameters Values</source>
        <translation>Parameterwerte</translation>
    </message>
    <message>
        <source>Edited Parameters Values</source>
        <translation>Bearbeitete Parameterwerte</translation>
    </message>
    <message>
        <source>Change all pages color ?</source>
        <translation>Farbe aller Seiten ändern?</translation>
    </message>
    <message>
        <source>You have modified the default page color.
Do you want to apply this color to all pages (and loose individual color modifications) ?</source>
        <translation>Sie haben die Standard-Seitenfarbe geändert.
Möchten Sie diese Farbe auf alle Seiten anwenden (die Farben einzelner Seiten gehen dabei verloren)?</translation>
    </message>
</context>
<context>
    <name>CommandLine</name>
    <message>
        <source>Read the controller&apos;s configuration into OUT.talox, then exit.</source>
        <translation>Liest die Konfiguration des Controllers in OUT.talox und beendet sich.</translation>
    </message>
    <message>
        <source>Send IN.talox to the controller, then exit.</source>
        <translation>Sendet IN.talox an den Controller und beendet sich.</translation>
    </message>
    <message>
        <source>Write IN.talox as the firmware header OUT.h, then exit.</source>
        <translation>Schreibt IN.talox als Firmware-Header OUT.h und beendet sich.</translation>
    </message>
    <message>
        <source>Print IN.talox to the PDF file OUT.pdf, then exit.</source>
        <translation>Druckt IN.talox in die PDF-Datei OUT.pdf und beendet sich.</translation>
    </message>
    <message>
        <source>Write IN.talox as the JSON text OUT.json, then exit.</source>
        <translation>Schreibt IN.talox als JSON-Text OUT.json und beendet sich.</translation>
    </message>
    <message>
        <source>Check the JSON text IN.json and write it as OUT.talox, then exit.</source>
        <translation>Prüft den JSON-Text IN.json, schreibt ihn als OUT.talox und beendet sich.</translation>
    </message>
    <message>
        <source>List the fields in which A.talox and B.talox differ; exit status 0 when they are the same, 1 when they differ.</source>
        <translation>Listet die Felder auf, in denen sich A.talox und B.talox unterscheiden; Exit-Status 0, wenn sie gleich sind, 1, wenn sie sich unterscheiden.</translation>
    </message>
    <message>
        <source>Editor of the TALOX rack MIDI controller&apos;s configuration.</source>
        <translation>Editor für die Konfiguration des MIDI-Rack-Controllers TALOX.</translation>
    </message>
    <message>
        <source>Serial port of the controller for --read-controller and --send-controller (by default the port with the controller&apos;s USB ids).</source>
        <translation>Serielle Schnittstelle des Controllers für --read-controller und --send-controller (standardmäßig die Schnittstelle mit den USB-IDs des Controllers).</translation>
    </message>
    <message>
        <source>Configuration file (.talox) to open at start.</source>
        <translation>Konfigurationsdatei (.talox), die beim Start geöffnet wird.</translation>
    </message>
    <message>
        <source>
Exit status of the operations: 0 success, 1 files differ, 2 bad usage, 3 any other failure.
</source>
        <translation>
Exit-Status der Operationen: 0 Erfolg, 1 Dateien unterscheiden sich, 2 falscher Aufruf, 3 jeder andere Fehler.
</translation>
    </message>
    <message>
        <source>Only one operation can be run at a time.</source>
        <translation>Es kann nur eine Operation auf einmal ausgeführt werden.</translation>
    </message>
    <message>
        <source>--port is used only with --read-controller and --send-controller.</source>
        <translation>--port wird nur mit --read-controller und --send-controller verwendet.</translation>
    </message>
    <message>
        <source>--%1 needs two files: %2 %3</source>
        <translation>--%1 braucht zwei Dateien: %2 %3</translation>
    </message>
    <message>
        <source>--%1 needs one file: %2</source>
        <translation>--%1 braucht eine Datei: %2</translation>
    </message>
    <message>
        <source>Only one file can be opened: %1</source>
        <translation>Es kann nur eine Datei geöffnet werden: %1</translation>
    </message>
</context>
<context>
    <name>ConfigFileCommands</name>
    <message>
        <source>Save modifications ?</source>
        <translation>Änderungen speichern?</translation>
    </message>
    <message>
        <source>Actual configuration modifications are unsaved.
Do you want to save now ?</source>
        <translation>Die Änderungen an der aktuellen Konfiguration sind nicht gespeichert.
Jetzt speichern?</translation>
    </message>
    <message>
        <source>Please select the configuration file</source>
        <translation>Bitte die Konfigurationsdatei wählen</translation>
    </message>
    <message>
        <source>Configuration Files (*.talox *.TALOX)</source>
        <translation>Konfigurationsdateien (*.talox *.TALOX)</translation>
    </message>
    <message>
        <source>Error reading file </source>
        <translation>Fehler beim Lesen der Datei </translation>
    </message>
    <message>
        <source>Configuration read from file </source>
        <translation>Konfiguration gelesen aus Datei </translation>
    </message>
    <message>
        <source>Open %1</source>
        <translation>%1 öffnen</translation>
    </message>
    <message>
        <source>Error writing file </source>
        <translation>Fehler beim Schreiben der Datei </translation>
    </message>
    <message>
        <source>Not saved: %1. The file on disk is unchanged.</source>
        <translation>Nicht gespeichert: %1. Die Datei auf der Festplatte ist unverändert.</translation>
    </message>
    <message>
        <source>Configuration not saved</source>
        <translation>Konfiguration nicht gespeichert</translation>
    </message>
    <message>
        <source>The configuration could not be saved to %1:
%2

The file on disk is unchanged; your changes are still open in the editor.</source>
        <translation>Die Konfiguration konnte nicht in %1 gespeichert werden:
%2

Die Datei auf der Festplatte ist unverändert; Ihre Änderungen sind weiterhin im Editor geöffnet.</translation>
    </message>
    <message>
        <source>Configuration file </source>
        <translation>Konfigurationsdatei </translation>
    </message>
    <message>
        <source> written</source>
        <translation> geschrieben</translation>
    </message>
    <message>
        <source>Please select the .h file</source>
        <translation>Bitte die .h-Datei wählen</translation>
    </message>
    <message>
        <source>Header Files (*.h)</source>
        <translation>Header-Dateien (*.h)</translation>
    </message>
    <message>
        <source>Header file </source>
        <translation>Header-Datei </translation>
    </message>
    <message>
        <source>Defaulted config</source>
        <translation>Standardkonfiguration geladen</translation>
    </message>
    <message>
        <source>New configuration</source>
        <translation>Neue Konfiguration</translation>
    </message>
    <message>
        <source>Emptied config</source>
        <translation>Konfiguration geleert</translation>
    </message>
    <message>
        <source>Empty configuration</source>
        <translation>Leere Konfiguration</translation>
    </message>
    <message>
        <source>Print to PDF</source>
        <translation>Als PDF drucken</translation>
    </message>
    <message>
        <source>PDF Files (*.pdf)</source>
        <translation>PDF-Dateien (*.pdf)</translation>
    </message>
    <message>
        <source>PDF generation failed : </source>
        <translation>PDF-Erstellung fehlgeschlagen: </translation>
    </message>
    <message>
        <source>PDF generated : </source>
        <translation>PDF erstellt: </translation>
    </message>
</context>
<context>
    <name>ConfigHistory</name>
    <message>
        <source>&amp;Undo</source>
        <translation>&amp;Rückgängig</translation>
    </message>
    <message>
        <source>&amp;Redo</source>
        <translation>&amp;Wiederholen</translation>
    </message>
    <message>
        <source>&amp;Undo %1</source>
        <translation>&amp;Rückgängig: %1</translation>
    </message>
    <message>
        <source>&amp;Redo %1</source>
        <translation>&amp;Wiederholen: %1</translation>
    </message>
</context>
<context>
    <name>ConfigJson</name>
    <message>
        <source>missing field</source>
        <translation>Feld fehlt</translation>
    </message>
    <message>
        <source>unknown field</source>
        <translation>unbekanntes Feld</translation>
    </message>
    <message>
        <source>not an object</source>
        <translation>kein Objekt</translation>
    </message>
    <message>
        <source>not a list</source>
        <translation>keine Liste</translation>
    </message>
    <message>
        <source>must hold %1 entries, not %2</source>
        <translation>muss %1 Einträge enthalten, nicht %2</translation>
    </message>
    <message>
        <source>not a whole number</source>
        <translation>keine ganze Zahl</translation>
    </message>
    <message>
        <source>must be between %1 and %2</source>
        <translation>muss zwischen %1 und %2 liegen</translation>
    </message>
    <message>
        <source>must be %1 at this place</source>
        <translation>muss an dieser Stelle %1 sein</translation>
    </message>
    <message>
        <source>not true or false</source>
        <translation>weder true noch false</translation>
    </message>
    <message>
        <source>not a text</source>
        <translation>kein Text</translation>
    </message>
    <message>
        <source>not a colour #rrggbb: &quot;%1&quot;</source>
        <translation>keine Farbe #rrggbb: &quot;%1&quot;</translation>
    </message>
    <message>
        <source>%1 is not allowed here</source>
        <translation>%1 ist hier nicht erlaubt</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not the name of %2 (&quot;%3&quot;)</source>
        <translation>&quot;%1&quot; ist nicht der Name von %2 (&quot;%3&quot;)</translation>
    </message>
    <message>
        <source>not a number of 0 or more</source>
        <translation>keine Zahl größer oder gleich 0</translation>
    </message>
    <message>
        <source>holds bits that have a name</source>
        <translation>enthält Bits, die einen Namen haben</translation>
    </message>
    <message>
        <source>not %1 bytes in hex</source>
        <translation>nicht %1 Bytes hexadezimal</translation>
    </message>
    <message>
        <source>does not match nameBytes</source>
        <translation>passt nicht zu nameBytes</translation>
    </message>
    <message>
        <source>holds a zero character</source>
        <translation>enthält ein Nullzeichen</translation>
    </message>
    <message>
        <source>longer than %1 bytes in UTF-8</source>
        <translation>länger als %1 Bytes in UTF-8</translation>
    </message>
    <message>
        <source>preset %1 is mapped twice</source>
        <translation>Preset %1 ist doppelt zugeordnet</translation>
    </message>
    <message>
        <source>must be &quot;%1&quot;</source>
        <translation>muss &quot;%1&quot; sein</translation>
    </message>
    <message>
        <source>Line %1: %2</source>
        <translation>Zeile %1: %2</translation>
    </message>
    <message>
        <source>Line %1: the document is not a JSON object</source>
        <translation>Zeile %1: Das Dokument ist kein JSON-Objekt</translation>
    </message>
    <message>
        <source>Line %1: field &quot;%2&quot;: %3</source>
        <translation>Zeile %1, Feld &quot;%2&quot;: %3</translation>
    </message>
    <message>
        <source>The file is larger than any configuration text (%1 bytes).</source>
        <translation>Die Datei ist größer als jeder Konfigurationstext (%1 Bytes).</translation>
    </message>
</context>
<context>
    <name>ControlCopyPaste</name>
    <message>
        <source>knob %1 of page %2</source>
        <translation>Regler %1 von Seite %2</translation>
    </message>
    <message>
        <source>switch %1 of page %2</source>
        <translation>Taster %1 von Seite %2</translation>
    </message>
    <message>
        <source>Copied %1</source>
        <translation>%1 kopiert</translation>
    </message>
    <message>
        <source>Paste onto %1</source>
        <translation>Einfügen auf %1</translation>
    </message>
    <message>
        <source>Click a knob or a switch of the grid to copy it</source>
        <translation>Klicken Sie auf einen Regler oder Taster im Raster, um ihn zu kopieren</translation>
    </message>
    <message>
        <source>Click a column of the grid to paste onto it</source>
        <translation>Klicken Sie auf eine Spalte im Raster, um dort einzufügen</translation>
    </message>
    <message>
        <source>Copy knob %1</source>
        <translation>Regler %1 kopieren</translation>
    </message>
    <message>
        <source>Copy switch %1</source>
        <translation>Taster %1 kopieren</translation>
    </message>
    <message>
        <source>Paste %1 onto %2</source>
        <translation>%1 auf %2 einfügen</translation>
    </message>
    <message>
        <source>knob %1</source>
        <translation>Regler %1</translation>
    </message>
    <message>
        <source>switch %1</source>
        <translation>Taster %1</translation>
    </message>
</context>
<context>
    <name>ControllerBackups</name>
    <message>
        <source>Backup : no copy of the TALOX™ configuration kept (%1) : %2</source>
        <translation>Sicherung : keine Kopie der TALOX™-Konfiguration angelegt (%1) : %2</translation>
    </message>
    <message>
        <source>cannot create the folder</source>
        <translation>Ordner kann nicht angelegt werden</translation>
    </message>
</context>
<context>
    <name>ControllerCommands</name>
    <message>
        <source>The configuration is from an older firmware.
Please upgrade your firmware first
</source>
        <translation>Die Konfiguration stammt von einer älteren Firmware.
Bitte aktualisieren Sie zuerst Ihre Firmware
</translation>
    </message>
    <message>
        <source>getConfiguration : OK</source>
        <translation>getConfiguration: OK</translation>
    </message>
    <message>
        <source>getConfiguration : Timeout during read</source>
        <translation>getConfiguration: Zeitüberschreitung beim Lesen</translation>
    </message>
    <message>
        <source>Get configuration</source>
        <translation>Konfiguration holen</translation>
    </message>
    <message>
        <source>Reading configuration...</source>
        <translation>Konfiguration wird gelesen...</translation>
    </message>
    <message>
        <source>Error during transfer</source>
        <translation>Fehler bei der Übertragung</translation>
    </message>
    <message>
        <source>Do you want to try again ?</source>
        <translation>Erneut versuchen?</translation>
    </message>
    <message>
        <source>Writing configuration...</source>
        <translation>Konfiguration wird geschrieben...</translation>
    </message>
    <message>
        <source>sendConfiguration : </source>
        <translation>sendConfiguration: </translation>
    </message>
    <message>
        <source>Reading log file...</source>
        <translation>Protokoll wird gelesen...</translation>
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
        <translation>DAS PROTOKOLL WURDE IN DIE ZWISCHENABLAGE KOPIERT
</translation>
    </message>
    <message>
        <source>showLog : Timeout during read</source>
        <translation>showLog: Zeitüberschreitung beim Lesen</translation>
    </message>
    <message>
        <source>Keeping a copy of the TALOX™ configuration...</source>
        <translation>TALOX™-Konfiguration wird gesichert...</translation>
    </message>
    <message>
        <source>the TALOX™ did not answer</source>
        <translation>der TALOX™ hat nicht geantwortet</translation>
    </message>
    <message>
        <source>the TALOX™ refused the read</source>
        <translation>der TALOX™ hat das Lesen abgelehnt</translation>
    </message>
    <message>
        <source>the TALOX™ announced %1 bytes</source>
        <translation>der TALOX™ kündigte %1 Bytes an</translation>
    </message>
    <message>
        <source>timeout during read</source>
        <translation>Zeitüberschreitung beim Lesen</translation>
    </message>
</context>
<context>
    <name>ControllerLink</name>
    <message>
        <source>1 command waiting</source>
        <translation>1 Befehl wartet</translation>
    </message>
    <message>
        <source>%1 commands waiting</source>
        <translation>%1 Befehle warten</translation>
    </message>
    <message>
        <source>TALOX™ version </source>
        <translation>TALOX™ Version </translation>
    </message>
    <message>
        <source>TALOX™ did not answer</source>
        <translation>TALOX™ hat nicht geantwortet</translation>
    </message>
    <message>
        <source>Disconnected</source>
        <translation>Getrennt</translation>
    </message>
    <message>
        <source>The TALOX™ port %1 cannot be opened: %2</source>
        <translation>Die TALOX™-Schnittstelle %1 kann nicht geöffnet werden: %2</translation>
    </message>
    <message>
        <source>To get access, install the editor&apos;s udev rules (see &quot;Access to the controller on Linux&quot; in the README) and plug the TALOX™ in again.</source>
        <translation>Für den Zugriff installieren Sie die udev-Regeln des Editors (siehe „Access to the controller on Linux“ in der README) und stecken Sie den TALOX™ neu ein.</translation>
    </message>
    <message>
        <source>To get access, install the editor&apos;s udev rules (see &quot;Access to the controller on Linux&quot; in the README) and plug the TALOX™ in again, or add your user to the group &quot;%1&quot; that owns the port and log in again.</source>
        <translation>Für den Zugriff installieren Sie die udev-Regeln des Editors (siehe „Access to the controller on Linux“ in der README) und stecken Sie den TALOX™ neu ein, oder fügen Sie Ihren Benutzer der Gruppe „%1“ hinzu, der die Schnittstelle gehört, und melden Sie sich neu an.</translation>
    </message>
</context>
<context>
    <name>ControllerSyncStatus</name>
    <message>
        <source>as on the TALOX™</source>
        <translation>wie auf dem TALOX™</translation>
    </message>
    <message>
        <source>The configuration in the editor is the one the TALOX™ holds, as last read from it or sent to it.</source>
        <translation>Die Konfiguration im Editor ist die des TALOX™, wie zuletzt von ihm gelesen oder an ihn gesendet.</translation>
    </message>
    <message>
        <source>not sent yet</source>
        <translation>noch nicht gesendet</translation>
    </message>
    <message>
        <source>The configuration in the editor has changes the TALOX™ does not have: &quot;Send configuration&quot; puts them on it.</source>
        <translation>Die Konfiguration im Editor hat Änderungen, die der TALOX™ nicht hat: „Konfiguration senden“ überträgt sie.</translation>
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
        <translation>Die Firmware Ihres TALOX™ ist nicht aktuell, Sie müssen sie aktualisieren</translation>
    </message>
    <message>
        <source>Flasher not found : </source>
        <translation>Flash-Programm nicht gefunden: </translation>
    </message>
    <message>
        <source>Cound not get config : Flash aborted.</source>
        <translation>Konfiguration konnte nicht gelesen werden: Flashen abgebrochen.</translation>
    </message>
    <message>
        <source>Flashing...</source>
        <translation>Firmware wird geflasht...</translation>
    </message>
    <message>
        <source>Flash finished.</source>
        <translation>Flashen abgeschlossen.</translation>
    </message>
    <message>
        <source>Waiting for the TALOX™ to come back... %1 s</source>
        <translation>Warten, bis der TALOX™ wieder da ist... %1 s</translation>
    </message>
    <message>
        <source>Flash : configuration not restored, the TALOX™ did not come back within %1 s</source>
        <translation>Flashen: Konfiguration nicht wiederhergestellt, der TALOX™ war nach %1 s nicht wieder da</translation>
    </message>
    <message>
        <source>Firmware upgrade : configuration not restored</source>
        <translation>Firmware-Aktualisierung: Konfiguration nicht wiederhergestellt</translation>
    </message>
    <message>
        <source>The TALOX™ did not come back within %1 s after the firmware upgrade: configuration not restored.
It stays in the editor and will be offered to the TALOX™ when it is connected again.</source>
        <translation>Der TALOX™ war %1 s nach der Firmware-Aktualisierung nicht wieder da: Konfiguration nicht wiederhergestellt.
Sie bleibt im Editor und wird dem TALOX™ angeboten, sobald er wieder verbunden ist.</translation>
    </message>
    <message>
        <source>Restore configuration</source>
        <translation>Konfiguration wiederherstellen</translation>
    </message>
    <message>
        <source>The configuration read before the firmware upgrade was not restored.
Do you want to send it to the TALOX™ now ?</source>
        <translation>Die vor der Firmware-Aktualisierung gelesene Konfiguration wurde nicht wiederhergestellt.
Jetzt an den TALOX™ senden?</translation>
    </message>
</context>
<context>
    <name>FlashOverlay</name>
    <message>
        <source>Flashing firmware

Your TALOX screen will turn black.
DO NOT DISCONNECT YOUR TALOX
Wait for completion</source>
        <translation>Firmware wird geflasht

Der Bildschirm Ihres TALOX wird schwarz.
TRENNEN SIE IHREN TALOX NICHT
Warten Sie, bis der Vorgang abgeschlossen ist</translation>
    </message>
</context>
<context>
    <name>FlashProcess</name>
    <message>
        <source>Verifying...</source>
        <translation>Überprüfung...</translation>
    </message>
    <message>
        <source>An Error Occured! Error Code is: </source>
        <translation>Ein Fehler ist aufgetreten! Fehlercode: </translation>
    </message>
</context>
<context>
    <name>FlashWindowAdapter</name>
    <message>
        <source>Please select the firmware file</source>
        <translation>Bitte die Firmware-Datei wählen</translation>
    </message>
    <message>
        <source>Firmware Files (*.bin)</source>
        <translation>Firmware-Dateien (*.bin)</translation>
    </message>
</context>
<context>
    <name>HarvestCommand</name>
    <message>
        <source>Please select the destination H file</source>
        <translation>Bitte die H-Zieldatei wählen</translation>
    </message>
    <message>
        <source>Header Files (*.h)</source>
        <translation>Header-Dateien (*.h)</translation>
    </message>
    <message>
        <source>Could not write </source>
        <translation>Konnte nicht schreiben: </translation>
    </message>
    <message>
        <source>Header file </source>
        <translation>Header-Datei </translation>
    </message>
    <message>
        <source> written</source>
        <translation> geschrieben</translation>
    </message>
</context>
<context>
    <name>HarvestJob</name>
    <message>
        <source>Error</source>
        <translation>Fehler</translation>
    </message>
    <message>
        <source>No AxeFX connected</source>
        <translation>Kein AxeFX angeschlossen</translation>
    </message>
    <message>
        <source>Parameter harvest cancelled: nothing written</source>
        <translation>Parameterabfrage abgebrochen: nichts geschrieben</translation>
    </message>
</context>
<context>
    <name>HarvestProgressWindow</name>
    <message>
        <source>Parameter harvest</source>
        <translation>Parameterabfrage</translation>
    </message>
    <message>
        <source>Harvest progress</source>
        <translation>Fortschritt der Parameterabfrage</translation>
    </message>
</context>
<context>
    <name>LanguageMenu</name>
    <message>
        <source>System</source>
        <translation>System</translation>
    </message>
</context>
<context>
    <name>LogViewDialog</name>
    <message>
        <source>TALOX™ log</source>
        <translation>TALOX™-Protokoll</translation>
    </message>
    <message>
        <source>Find in the log</source>
        <translation>Im Protokoll suchen</translation>
    </message>
    <message>
        <source>Find next</source>
        <translation>Weitersuchen</translation>
    </message>
    <message>
        <source>&amp;Find:</source>
        <translation>&amp;Suchen:</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>&amp;Edit</source>
        <translation>&amp;Bearbeiten</translation>
    </message>
    <message>
        <source>Options</source>
        <translation>Optionen</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>Sprache</translation>
    </message>
    <message>
        <source>Upgrade firmware</source>
        <translation>Firmware aktualisieren</translation>
    </message>
    <message>
        <source>Upgrade TALOX™ firmware from embedded file</source>
        <translation>Aktualisiert die TALOX™-Firmware mit der eingebauten Datei</translation>
    </message>
    <message>
        <source>Upgrade from file</source>
        <translation>Aus Datei aktualisieren</translation>
    </message>
    <message>
        <source>Upgrade TALOX™ from a local file</source>
        <translation>Aktualisiert den TALOX™ aus einer lokalen Datei</translation>
    </message>
    <message>
        <source>Get configuration</source>
        <translation>Konfiguration holen</translation>
    </message>
    <message>
        <source>Get configuration from your TALOX™</source>
        <translation>Holt die Konfiguration von Ihrem TALOX™</translation>
    </message>
    <message>
        <source>New configuration</source>
        <translation>Neue Konfiguration</translation>
    </message>
    <message>
        <source>Load the default configuration</source>
        <translation>Lädt die Standardkonfiguration</translation>
    </message>
    <message>
        <source>Send configuration</source>
        <translation>Konfiguration senden</translation>
    </message>
    <message>
        <source>Send configuration to your TALOX™</source>
        <translation>Sendet die Konfiguration an Ihren TALOX™</translation>
    </message>
    <message>
        <source>Reset TALOX™</source>
        <translation>TALOX™ zurücksetzen</translation>
    </message>
    <message>
        <source>Resets your TALOX™</source>
        <translation>Setzt Ihren TALOX™ zurück</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>Beenden</translation>
    </message>
    <message>
        <source>Load configuration</source>
        <translation>Konfiguration laden</translation>
    </message>
    <message>
        <source>Load configuration from a local file</source>
        <translation>Lädt eine Konfiguration aus einer lokalen Datei</translation>
    </message>
    <message>
        <source>Save configuration</source>
        <translation>Konfiguration speichern</translation>
    </message>
    <message>
        <source>Save configuration to a local file</source>
        <translation>Speichert die Konfiguration in einer lokalen Datei</translation>
    </message>
    <message>
        <source>Read configuration on startup</source>
        <translation>Konfiguration beim Start lesen</translation>
    </message>
    <message>
        <source>Read TALOX™ configuration on startup</source>
        <translation>Liest die TALOX™-Konfiguration beim Start</translation>
    </message>
    <message>
        <source>Preserve configuration on upgrade</source>
        <translation>Konfiguration bei Aktualisierung behalten</translation>
    </message>
    <message>
        <source>Preserve TALOX™ configuration on upgrade</source>
        <translation>Behält die TALOX™-Konfiguration bei einer Firmware-Aktualisierung</translation>
    </message>
    <message>
        <source>Save configuration as...</source>
        <translation>Konfiguration speichern unter...</translation>
    </message>
    <message>
        <source>Release Notes</source>
        <translation>Versionshinweise</translation>
    </message>
    <message>
        <source>See release notes</source>
        <translation>Versionshinweise anzeigen</translation>
    </message>
    <message>
        <source>Display offset 1</source>
        <translation>Anzeige um 1 versetzen</translation>
    </message>
    <message>
        <source>Offset presets numbers by 1</source>
        <translation>Versetzt die Preset-Nummern um 1</translation>
    </message>
    <message>
        <source>Number pages</source>
        <translation>Seiten nummerieren</translation>
    </message>
    <message>
        <source>Generate PDF</source>
        <translation>PDF erstellen</translation>
    </message>
    <message>
        <source>Generate a PDF file from actual configuration</source>
        <translation>Erstellt eine PDF-Datei der aktuellen Konfiguration</translation>
    </message>
    <message>
        <source>Identify connected TALOX™</source>
        <translation>Angeschlossenen TALOX™ identifizieren</translation>
    </message>
    <message>
        <source>Verify firmware when flashing</source>
        <translation>Firmware beim Flashen prüfen</translation>
    </message>
    <message>
        <source>Check for updates</source>
        <translation>Nach Aktualisierungen suchen</translation>
    </message>
    <message>
        <source>Set Timeouts and Acceleration...</source>
        <translation>Zeitlimits und Beschleunigung...</translation>
    </message>
    <message>
        <source>Set Timeouts and maximum knob acceleration</source>
        <translation>Legt die Zeitlimits und die maximale Regler-Beschleunigung fest</translation>
    </message>
    <message>
        <source>Exit alt. knob with click</source>
        <translation>Alt.-Regler per Klick verlassen</translation>
    </message>
    <message>
        <source>Get log</source>
        <translation>Protokoll holen</translation>
    </message>
    <message>
        <source>Set Colors...</source>
        <translation>Farben...</translation>
    </message>
    <message>
        <source>set TALOX&apos;s display colors</source>
        <translation>Legt die Anzeigefarben des TALOX fest</translation>
    </message>
    <message>
        <source>Empty configuration</source>
        <translation>Leere Konfiguration</translation>
    </message>
    <message>
        <source>Loads an empty configuration</source>
        <translation>Lädt eine leere Konfiguration</translation>
    </message>
    <message>
        <source>Offline at startup</source>
        <translation>Beim Start offline</translation>
    </message>
    <message>
        <source>If checked, your TALOX will start in offline mode</source>
        <translation>Wenn aktiviert, startet Ihr TALOX im Offline-Modus</translation>
    </message>
    <message>
        <source>Automatic instance selection</source>
        <translation>Automatische Instanzauswahl</translation>
    </message>
    <message>
        <source>If checked, the TALOX will automatically select a block instance that is preset in the current preset (for example, if no AMP1 is present, the AMP2 block will be displayed in the AMP page)</source>
        <translation>Wenn aktiviert, wählt der TALOX automatisch eine Blockinstanz, die im aktuellen Preset vorhanden ist (ist zum Beispiel kein AMP1 vorhanden, wird auf der Seite AMP der Block AMP2 angezeigt)</translation>
    </message>
    <message>
        <source>&amp;Undo</source>
        <translation>&amp;Rückgängig</translation>
    </message>
    <message>
        <source>Undoes the last change of the configuration</source>
        <translation>Macht die letzte Änderung der Konfiguration rückgängig</translation>
    </message>
    <message>
        <source>&amp;Redo</source>
        <translation>&amp;Wiederholen</translation>
    </message>
    <message>
        <source>Makes the change undone last again</source>
        <translation>Stellt die zuletzt rückgängig gemachte Änderung wieder her</translation>
    </message>
    <message>
        <source>&amp;Copy control</source>
        <translation>Zuweisung &amp;kopieren</translation>
    </message>
    <message>
        <source>Copies the assignment of the knob or switch that has the focus</source>
        <translation>Kopiert die Zuweisung des Reglers oder Tasters, der den Fokus hat</translation>
    </message>
    <message>
        <source>&amp;Paste control</source>
        <translation>Zuweisung &amp;einfügen</translation>
    </message>
    <message>
        <source>Pastes the copied assignment onto the column that has the focus</source>
        <translation>Fügt die kopierte Zuweisung in die Spalte ein, die den Fokus hat</translation>
    </message>
    <message>
        <source>E&amp;xport as text...</source>
        <translation>Als Text e&amp;xportieren...</translation>
    </message>
    <message>
        <source>Writes the configuration as a readable text (JSON) file</source>
        <translation>Schreibt die Konfiguration als lesbare Textdatei (JSON)</translation>
    </message>
    <message>
        <source>&amp;Import from text...</source>
        <translation>Aus Text &amp;importieren...</translation>
    </message>
    <message>
        <source>Reads a configuration from a text (JSON) file</source>
        <translation>Liest eine Konfiguration aus einer Textdatei (JSON)</translation>
    </message>
    <message>
        <source>ScreenSaver when put Offline</source>
        <translation>Bildschirmschoner im Offline-Modus</translation>
    </message>
    <message>
        <source>creating page %1</source>
        <translation>Seite %1 wird erstellt</translation>
    </message>
    <message>
        <source>Looking for a connected TALOX</source>
        <translation>Suche nach einem angeschlossenen TALOX</translation>
    </message>
    <message>
        <source>Reading TALOX configuration</source>
        <translation>TALOX-Konfiguration wird gelesen</translation>
    </message>
    <message>
        <source>Checking for an update</source>
        <translation>Suche nach einer Aktualisierung</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Warnung</translation>
    </message>
    <message>
        <source>Disabling this option, your configuration will be lost on upgrade, and replaced by a default one</source>
        <translation>Wenn Sie diese Option ausschalten, geht Ihre Konfiguration bei der Aktualisierung verloren und wird durch eine Standardkonfiguration ersetzt</translation>
    </message>
    <message>
        <source>Controller backups...</source>
        <translation>Sicherungen des Controllers...</translation>
    </message>
    <message>
        <source>Copies of the TALOX™ configuration kept after every read and before every send</source>
        <translation>Sicherungen der TALOX™-Konfiguration nach jedem Lesen und vor jedem Senden</translation>
    </message>
    <message>
        <source>Open or send a copy of the TALOX™ configuration kept after a read or before a send</source>
        <translation>Eine nach dem Lesen oder vor dem Senden angelegte Sicherung der TALOX™-Konfiguration öffnen oder senden</translation>
    </message>
    <message>
        <source>Restore unsaved changes</source>
        <translation>Ungespeicherte Änderungen wiederherstellen</translation>
    </message>
    <message>
        <source>Log</source>
        <translation>Protokoll</translation>
    </message>
    <message>
        <source>What the editor did, the newest line last</source>
        <translation>Was der Editor getan hat, die neueste Zeile zuletzt</translation>
    </message>
    <message>
        <source>Pages</source>
        <translation>Seiten</translation>
    </message>
</context>
<context>
    <name>MappingDialog</name>
    <message>
        <source>Page mapping</source>
        <translation>Seitenzuordnung</translation>
    </message>
    <message>
        <source>Preset</source>
        <translation>Preset</translation>
    </message>
    <message>
        <source>Page</source>
        <translation>Seite</translation>
    </message>
    <message>
        <source>&lt;No Change&gt;</source>
        <translation>&lt;Keine Änderung&gt;</translation>
    </message>
    <message>
        <source>The page each preset recalls</source>
        <translation>Die Seite, die jedes Preset aufruft</translation>
    </message>
</context>
<context>
    <name>MyWidgetAction</name>
    <message>
        <source>SPI div : </source>
        <translation>SPI-Teiler: </translation>
    </message>
    <message>
        <source>Set</source>
        <translation>Setzen</translation>
    </message>
    <message>
        <source>Set SPI divider</source>
        <translation>SPI-Teiler setzen</translation>
    </message>
    <message>
        <source>SPI divider</source>
        <translation>SPI-Teiler</translation>
    </message>
</context>
<context>
    <name>PageCommands</name>
    <message>
        <source>Move page %1 to position %2</source>
        <translation>Seite %1 an Position %2 verschieben</translation>
    </message>
    <message>
        <source>Page Name</source>
        <translation>Seitenname</translation>
    </message>
    <message>
        <source>Rename page %1</source>
        <translation>Seite %1 umbenennen</translation>
    </message>
    <message>
        <source>Copy page %1 to page %2</source>
        <translation>Seite %1 auf Seite %2 kopieren</translation>
    </message>
    <message>
        <source>Reset page colors</source>
        <translation>Seitenfarben zurücksetzen</translation>
    </message>
    <message>
        <source>Show this page on TALOX</source>
        <translation>Diese Seite auf dem TALOX zeigen</translation>
    </message>
    <message>
        <source>Rename</source>
        <translation>Umbenennen</translation>
    </message>
    <message>
        <source>Copy this page to page</source>
        <translation>Diese Seite kopieren auf Seite</translation>
    </message>
    <message>
        <source>Set page color</source>
        <translation>Seitenfarbe festlegen</translation>
    </message>
    <message>
        <source>Set page %1 color</source>
        <translation>Farbe von Seite %1 festlegen</translation>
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
        <translation>Bass</translation>
    </message>
    <message>
        <source>Mid</source>
        <translation>Mitten</translation>
    </message>
    <message>
        <source>Treble</source>
        <translation>Höhen</translation>
    </message>
    <message>
        <source>Pres</source>
        <translation>Präs.</translation>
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
        <translation>Pegel</translation>
    </message>
    <message>
        <source>Global Knob</source>
        <translation>Globaler Regler</translation>
    </message>
    <message>
        <source>Knob block</source>
        <translation>Regler-Block</translation>
    </message>
    <message>
        <source>Knob param</source>
        <translation>Regler-Param.</translation>
    </message>
    <message>
        <source>Global Switch</source>
        <translation>Globaler Taster</translation>
    </message>
    <message>
        <source>Switch clicked</source>
        <translation>Taster-Klick</translation>
    </message>
    <message>
        <source>Switch block</source>
        <translation>Taster-Block</translation>
    </message>
    <message>
        <source>Switch param</source>
        <translation>Taster-Param.</translation>
    </message>
    <message>
        <source>Switch long press</source>
        <translation>Taster lang gedrückt</translation>
    </message>
    <message>
        <source>Switch double click</source>
        <translation>Taster-Doppelklick</translation>
    </message>
    <message>
        <source>You can reorder pages by drag&apos;n drop
Double-click a page name to rename it.
Context-menu is available on page labels.</source>
        <translation>Seiten lassen sich durch Ziehen und Ablegen umsortieren
Doppelklick auf einen Seitennamen benennt die Seite um.
Auf den Seitenreitern gibt es ein Kontextmenü.</translation>
    </message>
    <message>
        <source>Front panel</source>
        <translation>Frontplatte</translation>
    </message>
    <message>
        <source>Opens the maker&apos;s web page</source>
        <translation>Öffnet die Webseite des Herstellers</translation>
    </message>
    <message>
        <source>%1 grid</source>
        <translation>Raster von %1</translation>
    </message>
    <message>
        <source>One column per control; arrow keys move, Space opens a list</source>
        <translation>Eine Spalte pro Bedienelement; Pfeiltasten bewegen, Leertaste öffnet eine Liste</translation>
    </message>
</context>
<context>
    <name>PageGridModel</name>
    <message>
        <source>on</source>
        <translation>ein</translation>
    </message>
    <message>
        <source>off</source>
        <translation>aus</translation>
    </message>
    <message>
        <source>%1, %2 knob</source>
        <translation>%1, Regler %2</translation>
    </message>
    <message>
        <source>%1, %2 switch</source>
        <translation>%1, Taster %2</translation>
    </message>
    <message>
        <source>Page %1</source>
        <translation>Seite %1</translation>
    </message>
    <message>
        <source>Page %1 %2</source>
        <translation>Seite %1 %2</translation>
    </message>
    <message>
        <source>global</source>
        <translation>global</translation>
    </message>
    <message>
        <source>block</source>
        <translation>Block</translation>
    </message>
    <message>
        <source>parameter</source>
        <translation>Parameter</translation>
    </message>
    <message>
        <source>click</source>
        <translation>Klick</translation>
    </message>
    <message>
        <source>long press</source>
        <translation>langer Druck</translation>
    </message>
    <message>
        <source>double click</source>
        <translation>Doppelklick</translation>
    </message>
    <message>
        <source>divider</source>
        <translation>Trennlinie</translation>
    </message>
    <message>
        <source>divider below the switch</source>
        <translation>Trennlinie unter dem Taster</translation>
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
        <translation>keiner</translation>
    </message>
    <message>
        <source>List; Space, F4 or Alt+Down opens it</source>
        <translation>Liste; Leertaste, F4 oder Alt+Pfeil nach unten öffnet sie</translation>
    </message>
    <message>
        <source>Not used with this setting</source>
        <translation>Bei dieser Einstellung nicht verwendet</translation>
    </message>
    <message>
        <source>Divider</source>
        <translation>Trennlinie</translation>
    </message>
    <message>
        <source>Divider below the switch</source>
        <translation>Trennlinie unter dem Taster</translation>
    </message>
    <message>
        <source>Set knob %1 block</source>
        <translation>Block von Regler %1 festlegen</translation>
    </message>
    <message>
        <source>Set switch %1 block</source>
        <translation>Block von Taster %1 festlegen</translation>
    </message>
    <message>
        <source>Set knob %1 parameter</source>
        <translation>Parameter von Regler %1 festlegen</translation>
    </message>
    <message>
        <source>Set switch %1 parameter</source>
        <translation>Parameter von Taster %1 festlegen</translation>
    </message>
    <message>
        <source>Set switch %1 click action</source>
        <translation>Klick-Aktion von Taster %1 festlegen</translation>
    </message>
    <message>
        <source>Set switch %1 long press action</source>
        <translation>Aktion für langen Druck von Taster %1 festlegen</translation>
    </message>
    <message>
        <source>Set switch %1 double click action</source>
        <translation>Doppelklick-Aktion von Taster %1 festlegen</translation>
    </message>
    <message>
        <source>Make knob %1 global</source>
        <translation>Regler %1 global machen</translation>
    </message>
    <message>
        <source>Make knob %1 per page</source>
        <translation>Regler %1 pro Seite einstellen</translation>
    </message>
    <message>
        <source>Make switch %1 global</source>
        <translation>Taster %1 global machen</translation>
    </message>
    <message>
        <source>Make switch %1 per page</source>
        <translation>Taster %1 pro Seite einstellen</translation>
    </message>
</context>
<context>
    <name>PageSettingsBar</name>
    <message>
        <source>Page mapping  </source>
        <translation>Seitenzuordnung  </translation>
    </message>
    <message>
        <source>Edit mapping</source>
        <translation>Zuordnung bearbeiten</translation>
    </message>
    <message>
        <source>Page Mapping : If enabled, each AxeFx preset recall will also recall automatically a page on the TALOX</source>
        <translation>Seitenzuordnung: Wenn aktiviert, ruft jeder Preset-Wechsel am AxeFx automatisch auch eine Seite auf dem TALOX auf</translation>
    </message>
    <message>
        <source>Page Count</source>
        <translation>Seitenanzahl</translation>
    </message>
    <message>
        <source>How many pages do you use ?</source>
        <translation>Wie viele Seiten verwenden Sie?</translation>
    </message>
    <message>
        <source>CC channel</source>
        <translation>CC-Kanal</translation>
    </message>
    <message>
        <source>MIDI CC channel</source>
        <translation>MIDI-Kanal für CC</translation>
    </message>
    <message>
        <source>Turn page mapping on</source>
        <translation>Seitenzuordnung einschalten</translation>
    </message>
    <message>
        <source>Turn page mapping off</source>
        <translation>Seitenzuordnung ausschalten</translation>
    </message>
    <message>
        <source>Set page count to %1</source>
        <translation>Seitenanzahl auf %1 setzen</translation>
    </message>
    <message>
        <source>Set CC channel to %1</source>
        <translation>CC-Kanal auf %1 setzen</translation>
    </message>
</context>
<context>
    <name>PageWidgets</name>
    <message>
        <source>If checked, the knob will have the same function across every page</source>
        <translation>Wenn aktiviert, hat der Regler auf allen Seiten dieselbe Funktion</translation>
    </message>
    <message>
        <source>If checked, the switch will have the same function across every page</source>
        <translation>Wenn aktiviert, hat der Taster auf allen Seiten dieselbe Funktion</translation>
    </message>
</context>
<context>
    <name>PdfReport</name>
    <message>
        <source>TALOX configuration</source>
        <translation>TALOX-Konfiguration</translation>
    </message>
    <message>
        <source>Page %1/%2</source>
        <translation>Seite %1/%2</translation>
    </message>
</context>
<context>
    <name>QColorButton</name>
    <message>
        <source>red %1, green %2, blue %3</source>
        <translation>Rot %1, Grün %2, Blau %3</translation>
    </message>
    <message>
        <source>none</source>
        <translation>keine</translation>
    </message>
    <message>
        <source>Colour: %1</source>
        <translation>Farbe: %1</translation>
    </message>
    <message>
        <source>%1 colour: %2</source>
        <translation>Farbe %1: %2</translation>
    </message>
    <message>
        <source>Opens a colour dialog</source>
        <translation>Öffnet eine Farbauswahl</translation>
    </message>
</context>
<context>
    <name>ReadableDifferences</name>
    <message>
        <source>(none)</source>
        <translation>(keiner)</translation>
    </message>
    <message>
        <source>empty</source>
        <translation>leer</translation>
    </message>
    <message>
        <source>%1 (in the editor: %2)</source>
        <translation>%1 (im Editor: %2)</translation>
    </message>
    <message>
        <source>page %1, knob %2</source>
        <translation>Seite %1, Regler %2</translation>
    </message>
    <message>
        <source>page %1, switch %2</source>
        <translation>Seite %1, Taster %2</translation>
    </message>
    <message>
        <source>page %1, %2: %3</source>
        <translation>Seite %1, %2: %3</translation>
    </message>
    <message>
        <source>column %1, %2: %3</source>
        <translation>Spalte %1, %2: %3</translation>
    </message>
    <message>
        <source>settings, %1: %2</source>
        <translation>Einstellungen, %1: %2</translation>
    </message>
    <message>
        <source>preset %1: page %2</source>
        <translation>Preset %1: Seite %2</translation>
    </message>
</context>
<context>
    <name>RecordOptionActions</name>
    <message>
        <source>Number the pages</source>
        <translation>Seiten nummerieren</translation>
    </message>
    <message>
        <source>Stop numbering the pages</source>
        <translation>Seiten nicht mehr nummerieren</translation>
    </message>
    <message>
        <source>Turn on %1</source>
        <translation>%1 einschalten</translation>
    </message>
    <message>
        <source>Turn off %1</source>
        <translation>%1 ausschalten</translation>
    </message>
</context>
<context>
    <name>RecoveryKeeper</name>
    <message>
        <source>Unsaved changes could not be kept for recovery : %1</source>
        <translation>Ungespeicherte Änderungen konnten nicht zur Wiederherstellung gesichert werden : %1</translation>
    </message>
    <message>
        <source>Unreadable recovery file ignored : %1</source>
        <translation>Nicht lesbare Wiederherstellungsdatei übergangen : %1</translation>
    </message>
    <message>
        <source>a configuration never saved</source>
        <translation>eine nie gespeicherte Konfiguration</translation>
    </message>
    <message>
        <source>Unsaved changes</source>
        <translation>Ungespeicherte Änderungen</translation>
    </message>
    <message>
        <source>Unsaved changes to %1 from %2 can be restored. Restore them?</source>
        <translation>Ungespeicherte Änderungen an %1 vom %2 können wiederhergestellt werden. Wiederherstellen?</translation>
    </message>
    <message>
        <source>Unsaved changes to %1 from %2 restored</source>
        <translation>Ungespeicherte Änderungen an %1 vom %2 wiederhergestellt</translation>
    </message>
    <message>
        <source>The unsaved changes could not be moved to the backups : %1</source>
        <translation>Die ungespeicherten Änderungen konnten nicht zu den Sicherungen verschoben werden : %1</translation>
    </message>
    <message>
        <source>Recovery file left alone, its lock is not a plain file : %1</source>
        <translation>Wiederherstellungsdatei nicht angerührt, ihre Sperrdatei ist keine gewöhnliche Datei : %1</translation>
    </message>
</context>
<context>
    <name>ReleaseNotesDialog</name>
    <message>
        <source>Release Notes</source>
        <translation>Versionshinweise</translation>
    </message>
</context>
<context>
    <name>ScriptCommands</name>
    <message>
        <source>Error reading file %1</source>
        <translation>Fehler beim Lesen der Datei %1</translation>
    </message>
    <message>
        <source>Cannot write %1: %2</source>
        <translation>%1 kann nicht geschrieben werden: %2</translation>
    </message>
    <message>
        <source>No TALOX controller found</source>
        <translation>Kein TALOX-Controller gefunden</translation>
    </message>
    <message>
        <source>Cannot open %1: %2</source>
        <translation>%1 kann nicht geöffnet werden: %2</translation>
    </message>
    <message>
        <source>TALOX™ did not answer</source>
        <translation>TALOX™ hat nicht geantwortet</translation>
    </message>
    <message>
        <source>Reading configuration...</source>
        <translation>Konfiguration wird gelesen...</translation>
    </message>
    <message>
        <source>The controller refused to give its configuration</source>
        <translation>Der Controller hat die Herausgabe seiner Konfiguration verweigert</translation>
    </message>
    <message>
        <source>The configuration is from an older firmware.
Please upgrade your firmware first
</source>
        <translation>Die Konfiguration stammt von einer älteren Firmware.
Bitte aktualisieren Sie zuerst Ihre Firmware
</translation>
    </message>
    <message>
        <source>getConfiguration : Timeout during read</source>
        <translation>getConfiguration: Zeitüberschreitung beim Lesen</translation>
    </message>
    <message>
        <source>Writing configuration...</source>
        <translation>Konfiguration wird geschrieben...</translation>
    </message>
    <message>
        <source>sendConfiguration : </source>
        <translation>sendConfiguration: </translation>
    </message>
    <message>
        <source>Cannot write to the controller</source>
        <translation>Schreiben zum Controller nicht möglich</translation>
    </message>
    <message>
        <source>no answer</source>
        <translation>keine Antwort</translation>
    </message>
    <message>
        <source>PDF generation failed : </source>
        <translation>PDF-Erstellung fehlgeschlagen: </translation>
    </message>
</context>
<context>
    <name>SettingsCommands</name>
    <message>
        <source>Set timeouts</source>
        <translation>Zeitlimits festlegen</translation>
    </message>
    <message>
        <source>Set colors</source>
        <translation>Farben festlegen</translation>
    </message>
    <message>
        <source>Edit page mapping</source>
        <translation>Seitenzuordnung bearbeiten</translation>
    </message>
</context>
<context>
    <name>SingleInstance</name>
    <message>
        <source>No private folder for the editor&apos;s socket</source>
        <translation>Kein privater Ordner für den Socket des Editors</translation>
    </message>
    <message>
        <source>Another editor is running</source>
        <translation>Ein anderer Editor läuft bereits</translation>
    </message>
</context>
<context>
    <name>StatusArea</name>
    <message>
        <source>Commands wait until the TALOX™ has finished the current exchange.</source>
        <translation>Befehle warten, bis der TALOX™ den laufenden Austausch beendet hat.</translation>
    </message>
    <message>
        <source>Progress</source>
        <translation>Fortschritt</translation>
    </message>
</context>
<context>
    <name>TextFormCommands</name>
    <message>
        <source>Export as text</source>
        <translation>Als Text exportieren</translation>
    </message>
    <message>
        <source>Error writing file </source>
        <translation>Fehler beim Schreiben der Datei </translation>
    </message>
    <message>
        <source>Text file %1 written</source>
        <translation>Textdatei %1 geschrieben</translation>
    </message>
    <message>
        <source>Import from text</source>
        <translation>Aus Text importieren</translation>
    </message>
    <message>
        <source>Not imported: %1</source>
        <translation>Nicht importiert: %1</translation>
    </message>
    <message>
        <source>Import %1</source>
        <translation>%1 importieren</translation>
    </message>
    <message>
        <source>Configuration imported from text file %1</source>
        <translation>Konfiguration aus Textdatei %1 importiert</translation>
    </message>
    <message>
        <source>Export the configuration as text</source>
        <translation>Konfiguration als Text exportieren</translation>
    </message>
    <message>
        <source>Configuration texts (*.json)</source>
        <translation>Konfigurationstexte (*.json)</translation>
    </message>
    <message>
        <source>Import a configuration text</source>
        <translation>Konfigurationstext importieren</translation>
    </message>
</context>
<context>
    <name>TimeoutsDialog</name>
    <message>
        <source>Timeouts</source>
        <translation>Zeitlimits</translation>
    </message>
    <message>
        <source>Knob screen</source>
        <translation>Regler-Anzeige</translation>
    </message>
    <message>
        <source> ms</source>
        <translation> ms</translation>
    </message>
    <message>
        <source>Popups</source>
        <translation>Einblendungen</translation>
    </message>
    <message>
        <source>Screen-saver</source>
        <translation>Bildschirmschoner</translation>
    </message>
    <message>
        <source> s</source>
        <translation> s</translation>
    </message>
    <message>
        <source>Max knob acceleration</source>
        <translation>Max. Regler-Beschleunigung</translation>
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
        <translation>Helligkeit: </translation>
    </message>
    <message>
        <source>Light</source>
        <translation>Licht</translation>
    </message>
    <message>
        <source>Backlight of the TALOX™, 0 to 255</source>
        <translation>Hintergrundbeleuchtung des TALOX™, 0 bis 255</translation>
    </message>
</context>
<context>
    <name>UpdateCheck</name>
    <message>
        <source>Check for updates : error</source>
        <translation>Suche nach Aktualisierungen: Fehler</translation>
    </message>
    <message>
        <source>Update found !</source>
        <translation>Aktualisierung gefunden!</translation>
    </message>
    <message>
        <source>Downloading update...</source>
        <translation>Aktualisierung wird heruntergeladen...</translation>
    </message>
    <message>
        <source>Check for updates : No update found</source>
        <translation>Suche nach Aktualisierungen: Keine Aktualisierung gefunden</translation>
    </message>
    <message>
        <source>Check for updates : TALOXEdit %1 is available; this installation is updated by its package manager</source>
        <translation>Suche nach Aktualisierungen: TALOXEdit %1 ist verfügbar; diese Installation wird über ihre Paketverwaltung aktualisiert</translation>
    </message>
    <message>
        <source>TALOXEdit %1 is available.
Open its download page?</source>
        <translation>TALOXEdit %1 ist verfügbar.
Download-Seite öffnen?</translation>
    </message>
    <message>
        <source>Error downloading update.</source>
        <translation>Fehler beim Herunterladen der Aktualisierung.</translation>
    </message>
    <message>
        <source>Update saved to </source>
        <translation>Aktualisierung gespeichert unter </translation>
    </message>
    <message>
        <source>Could not write to </source>
        <translation>Konnte nicht schreiben in </translation>
    </message>
</context>
<context>
    <name>WindowTitle</name>
    <message>
        <source> [TALOX™ did not answer]</source>
        <translation> [TALOX™ hat nicht geantwortet]</translation>
    </message>
    <message>
        <source> [connected to TALOX™ version </source>
        <translation> [verbunden mit TALOX™ Version </translation>
    </message>
</context>
<context>
    <name>main</name>
    <message>
        <source>TALOXEdit is already running but does not answer.</source>
        <translation>TALOXEdit läuft bereits, antwortet aber nicht.</translation>
    </message>
</context>
</TS>
