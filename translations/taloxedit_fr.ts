<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr">
<context>
    <name>BackupCommands</name>
    <message>
        <source>Error reading file %1</source>
        <translation>Erreur de lecture du fichier %1</translation>
    </message>
    <message>
        <source>Open backup of %1</source>
        <translation>Ouvrir la sauvegarde du %1</translation>
    </message>
    <message>
        <source>Send to the TALOX™</source>
        <translation>Envoyer au TALOX™</translation>
    </message>
    <message>
        <source>Send the copy taken %1 to the TALOX™?
What the TALOX™ holds now is kept as a copy first.</source>
        <translation>Envoyer au TALOX™ la sauvegarde du %1 ?
Ce que contient le TALOX™ maintenant est d’abord sauvegardé.</translation>
    </message>
</context>
<context>
    <name>BackupStore</name>
    <message>
        <source>read</source>
        <translation>lue</translation>
    </message>
    <message>
        <source>before send</source>
        <translation>avant envoi</translation>
    </message>
    <message>
        <source>before upgrade</source>
        <translation>avant mise à jour</translation>
    </message>
    <message>
        <source>unsaved changes</source>
        <translation>modifications non enregistrées</translation>
    </message>
    <message>
        <source>cannot create the folder %1</source>
        <translation>impossible de créer le dossier %1</translation>
    </message>
    <message>
        <source>too many copies taken in the same millisecond</source>
        <translation>trop de copies prises dans la même milliseconde</translation>
    </message>
    <message>
        <source>the name %1 is taken by something else</source>
        <translation>le nom %1 est déjà pris par autre chose</translation>
    </message>
</context>
<context>
    <name>BackupsDialog</name>
    <message>
        <source>Controller backups</source>
        <translation>Sauvegardes du contrôleur</translation>
    </message>
    <message>
        <source>Copies of the TALOX™ configuration, kept after every read and before every send or firmware upgrade. Newest first.</source>
        <translation>Sauvegardes de la configuration du TALOX™, faites après chaque lecture et avant chaque envoi ou mise à jour du firmware. Les plus récentes d’abord.</translation>
    </message>
    <message>
        <source>Backups</source>
        <translation>Sauvegardes</translation>
    </message>
    <message>
        <source>Each copy with the time it was taken, why, the name of its first page and how it differs from the configuration in the editor</source>
        <translation>Chaque sauvegarde avec sa date, son motif, le nom de sa première page et ses différences avec la configuration de l’éditeur</translation>
    </message>
    <message>
        <source>Taken</source>
        <translation>Date</translation>
    </message>
    <message>
        <source>Occasion</source>
        <translation>Motif</translation>
    </message>
    <message>
        <source>Page 1</source>
        <translation>Page 1</translation>
    </message>
    <message>
        <source>Differences from the editor</source>
        <translation>Différences avec l’éditeur</translation>
    </message>
    <message>
        <source>&amp;What the selected copy holds where it differs from the editor:</source>
        <translation>&amp;Ce que contient la sauvegarde choisie là où elle diffère de l’éditeur :</translation>
    </message>
    <message>
        <source>&amp;Open</source>
        <translation>&amp;Ouvrir</translation>
    </message>
    <message>
        <source>Replace the configuration in the editor by the selected copy (Undo brings it back)</source>
        <translation>Remplacer la configuration de l’éditeur par la sauvegarde choisie (Annuler la rétablit)</translation>
    </message>
    <message>
        <source>&amp;Send to the TALOX™</source>
        <translation>&amp;Envoyer au TALOX™</translation>
    </message>
    <message>
        <source>Show &amp;folder</source>
        <translation>Afficher le &amp;dossier</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Fermer</translation>
    </message>
    <message>
        <source>(unreadable)</source>
        <translation>(illisible)</translation>
    </message>
    <message>
        <source>No copies yet. One is kept each time the configuration is read from the TALOX™, and before each send or firmware upgrade.</source>
        <translation>Aucune sauvegarde pour l’instant. Une est faite à chaque lecture de la configuration du TALOX™, et avant chaque envoi ou mise à jour du firmware.</translation>
    </message>
    <message>
        <source>same as the editor</source>
        <translation>identique à l’éditeur</translation>
    </message>
    <message numerus="yes">
        <source>%1, and %n more</source>
        <translation>
            <numerusform>%1, et %n autre</numerusform>
            <numerusform>%1, et %n autres</numerusform>
        </translation>
    </message>
    <message>
        <source>This copy cannot be read.</source>
        <translation>Cette sauvegarde est illisible.</translation>
    </message>
    <message>
        <source>The same configuration as in the editor.</source>
        <translation>La même configuration que dans l’éditeur.</translation>
    </message>
    <message>
        <source>Send the selected copy to the TALOX™; what it holds now is kept as a copy first</source>
        <translation>Envoyer la sauvegarde choisie au TALOX™ ; ce qu’il contient maintenant est d’abord sauvegardé</translation>
    </message>
    <message>
        <source>No TALOX™ connected</source>
        <translation>Aucun TALOX™ connecté</translation>
    </message>
</context>
<context>
    <name>CColorsDialog</name>
    <message>
        <source>TALOX colors</source>
        <translation>Couleurs du TALOX</translation>
    </message>
    <message>
        <source>Parameters names 1-5</source>
        <translation>Noms des paramètres 1-5</translation>
    </message>
    <message>
        <source>Parameters names 6-8</source>
        <translation>Noms des paramètres 6-8</translation>
    </message>
    <message>
        <source>Parameters names 9-12</source>
        <translation>Noms des paramètres 9-12</translation>
    </message>
    <message>
        <source>Blocks names</source>
        <translation>Noms des blocs</translation>
    </message>
    <message>
        <source>Preset name</source>
        <translation>Nom du preset</translation>
    </message>
    <message>
        <source>Defaut Page color (Set individual page color in its context menu)</source>
        <translation>Couleur de page par défaut (la couleur de chaque page se règle dans son menu contextuel)</translation>
    </message>
    <message>
        <source>Parameters Values</source>
        <translation>Valeurs des paramètres</translation>
    </message>
    <message>
        <source>Edited Parameters Values</source>
        <translation>Valeurs des paramètres modifiées</translation>
    </message>
    <message>
        <source>Change all pages color ?</source>
        <translation>Changer la couleur de toutes les pages ?</translation>
    </message>
    <message>
        <source>You have modified the default page color.
Do you want to apply this color to all pages (and loose individual color modifications) ?</source>
        <translation>Vous avez modifié la couleur de page par défaut.
Voulez-vous appliquer cette couleur à toutes les pages (et perdre les couleurs propres à chaque page) ?</translation>
    </message>
</context>
<context>
    <name>CommandLine</name>
    <message>
        <source>Read the controller&apos;s configuration into OUT.talox, then exit.</source>
        <translation>Lit la configuration du contrôleur dans OUT.talox, puis quitte.</translation>
    </message>
    <message>
        <source>Send IN.talox to the controller, then exit.</source>
        <translation>Envoie IN.talox au contrôleur, puis quitte.</translation>
    </message>
    <message>
        <source>Write IN.talox as the firmware header OUT.h, then exit.</source>
        <translation>Écrit IN.talox sous forme d&apos;en-tête du firmware OUT.h, puis quitte.</translation>
    </message>
    <message>
        <source>Print IN.talox to the PDF file OUT.pdf, then exit.</source>
        <translation>Imprime IN.talox dans le fichier PDF OUT.pdf, puis quitte.</translation>
    </message>
    <message>
        <source>Write IN.talox as the JSON text OUT.json, then exit.</source>
        <translation>Écrit IN.talox sous forme de texte JSON OUT.json, puis quitte.</translation>
    </message>
    <message>
        <source>Check the JSON text IN.json and write it as OUT.talox, then exit.</source>
        <translation>Vérifie le texte JSON IN.json et l&apos;écrit dans OUT.talox, puis quitte.</translation>
    </message>
    <message>
        <source>List the fields in which A.talox and B.talox differ; exit status 0 when they are the same, 1 when they differ.</source>
        <translation>Liste les champs qui diffèrent entre A.talox et B.talox ; code de sortie 0 quand ils sont identiques, 1 quand ils diffèrent.</translation>
    </message>
    <message>
        <source>Editor of the TALOX rack MIDI controller&apos;s configuration.</source>
        <translation>Éditeur de la configuration du contrôleur MIDI en rack TALOX.</translation>
    </message>
    <message>
        <source>Serial port of the controller for --read-controller and --send-controller (by default the port with the controller&apos;s USB ids).</source>
        <translation>Port série du contrôleur pour --read-controller et --send-controller (par défaut le port qui porte les identifiants USB du contrôleur).</translation>
    </message>
    <message>
        <source>Configuration file (.talox) to open at start.</source>
        <translation>Fichier de configuration (.talox) à ouvrir au démarrage.</translation>
    </message>
    <message>
        <source>
Exit status of the operations: 0 success, 1 files differ, 2 bad usage, 3 any other failure.
</source>
        <translation>
Code de sortie des opérations : 0 réussite, 1 fichiers différents, 2 mauvaise utilisation, 3 tout autre échec.
</translation>
    </message>
    <message>
        <source>Only one operation can be run at a time.</source>
        <translation>Une seule opération peut être lancée à la fois.</translation>
    </message>
    <message>
        <source>--port is used only with --read-controller and --send-controller.</source>
        <translation>--port ne s&apos;utilise qu&apos;avec --read-controller et --send-controller.</translation>
    </message>
    <message>
        <source>--%1 needs two files: %2 %3</source>
        <translation>--%1 demande deux fichiers : %2 %3</translation>
    </message>
    <message>
        <source>--%1 needs one file: %2</source>
        <translation>--%1 demande un fichier : %2</translation>
    </message>
    <message>
        <source>Only one file can be opened: %1</source>
        <translation>Un seul fichier peut être ouvert : %1</translation>
    </message>
</context>
<context>
    <name>ConfigFileCommands</name>
    <message>
        <source>Save modifications ?</source>
        <translation>Enregistrer les modifications ?</translation>
    </message>
    <message>
        <source>Actual configuration modifications are unsaved.
Do you want to save now ?</source>
        <translation>Les modifications de la configuration actuelle ne sont pas enregistrées.
Voulez-vous les enregistrer maintenant ?</translation>
    </message>
    <message>
        <source>Please select the configuration file</source>
        <translation>Veuillez choisir le fichier de configuration</translation>
    </message>
    <message>
        <source>Configuration Files (*.talox *.TALOX)</source>
        <translation>Fichiers de configuration (*.talox *.TALOX)</translation>
    </message>
    <message>
        <source>Error reading file </source>
        <translation>Erreur de lecture du fichier </translation>
    </message>
    <message>
        <source>Configuration read from file </source>
        <translation>Configuration lue depuis le fichier </translation>
    </message>
    <message>
        <source>Open %1</source>
        <translation>Ouvrir %1</translation>
    </message>
    <message>
        <source>Error writing file </source>
        <translation>Erreur d&apos;écriture du fichier </translation>
    </message>
    <message>
        <source>Not saved: %1. The file on disk is unchanged.</source>
        <translation>Non enregistré : %1. Le fichier sur le disque n&apos;a pas changé.</translation>
    </message>
    <message>
        <source>Configuration not saved</source>
        <translation>Configuration non enregistrée</translation>
    </message>
    <message>
        <source>The configuration could not be saved to %1:
%2

The file on disk is unchanged; your changes are still open in the editor.</source>
        <translation>Impossible d&apos;enregistrer la configuration dans %1 :
%2

Le fichier sur le disque n&apos;a pas changé ; vos modifications sont toujours ouvertes dans l&apos;éditeur.</translation>
    </message>
    <message>
        <source>Configuration file </source>
        <translation>Fichier de configuration </translation>
    </message>
    <message>
        <source> written</source>
        <translation> écrit</translation>
    </message>
    <message>
        <source>Please select the .h file</source>
        <translation>Veuillez choisir le fichier .h</translation>
    </message>
    <message>
        <source>Header Files (*.h)</source>
        <translation>Fichiers d&apos;en-tête (*.h)</translation>
    </message>
    <message>
        <source>Header file </source>
        <translation>Fichier d&apos;en-tête </translation>
    </message>
    <message>
        <source>Defaulted config</source>
        <translation>Configuration par défaut chargée</translation>
    </message>
    <message>
        <source>New configuration</source>
        <translation>Nouvelle configuration</translation>
    </message>
    <message>
        <source>Emptied config</source>
        <translation>Configuration vidée</translation>
    </message>
    <message>
        <source>Empty configuration</source>
        <translation>Configuration vide</translation>
    </message>
    <message>
        <source>Print to PDF</source>
        <translation>Imprimer en PDF</translation>
    </message>
    <message>
        <source>PDF Files (*.pdf)</source>
        <translation>Fichiers PDF (*.pdf)</translation>
    </message>
    <message>
        <source>PDF generation failed : </source>
        <translation>Échec de la création du PDF : </translation>
    </message>
    <message>
        <source>PDF generated : </source>
        <translation>PDF créé : </translation>
    </message>
</context>
<context>
    <name>ConfigHistory</name>
    <message>
        <source>&amp;Undo</source>
        <translation>&amp;Annuler</translation>
    </message>
    <message>
        <source>&amp;Redo</source>
        <translation>&amp;Rétablir</translation>
    </message>
    <message>
        <source>&amp;Undo %1</source>
        <translation>&amp;Annuler %1</translation>
    </message>
    <message>
        <source>&amp;Redo %1</source>
        <translation>&amp;Rétablir %1</translation>
    </message>
</context>
<context>
    <name>ConfigJson</name>
    <message>
        <source>missing field</source>
        <translation>champ manquant</translation>
    </message>
    <message>
        <source>unknown field</source>
        <translation>champ inconnu</translation>
    </message>
    <message>
        <source>not an object</source>
        <translation>n&apos;est pas un objet</translation>
    </message>
    <message>
        <source>not a list</source>
        <translation>n&apos;est pas une liste</translation>
    </message>
    <message>
        <source>must hold %1 entries, not %2</source>
        <translation>doit contenir %1 entrées, pas %2</translation>
    </message>
    <message>
        <source>not a whole number</source>
        <translation>n&apos;est pas un nombre entier</translation>
    </message>
    <message>
        <source>must be between %1 and %2</source>
        <translation>doit être compris entre %1 et %2</translation>
    </message>
    <message>
        <source>must be %1 at this place</source>
        <translation>doit valoir %1 à cet endroit</translation>
    </message>
    <message>
        <source>not true or false</source>
        <translation>n&apos;est ni true ni false</translation>
    </message>
    <message>
        <source>not a text</source>
        <translation>n&apos;est pas un texte</translation>
    </message>
    <message>
        <source>not a colour #rrggbb: &quot;%1&quot;</source>
        <translation>pas une couleur #rrggbb : &quot;%1&quot;</translation>
    </message>
    <message>
        <source>%1 is not allowed here</source>
        <translation>%1 n&apos;est pas permis ici</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not the name of %2 (&quot;%3&quot;)</source>
        <translation>&quot;%1&quot; n&apos;est pas le nom de %2 (&quot;%3&quot;)</translation>
    </message>
    <message>
        <source>not a number of 0 or more</source>
        <translation>n&apos;est pas un nombre supérieur ou égal à 0</translation>
    </message>
    <message>
        <source>holds bits that have a name</source>
        <translation>contient des bits qui ont un nom</translation>
    </message>
    <message>
        <source>not %1 bytes in hex</source>
        <translation>n&apos;est pas %1 octets en hexadécimal</translation>
    </message>
    <message>
        <source>does not match nameBytes</source>
        <translation>ne correspond pas à nameBytes</translation>
    </message>
    <message>
        <source>holds a zero character</source>
        <translation>contient un caractère nul</translation>
    </message>
    <message>
        <source>longer than %1 bytes in UTF-8</source>
        <translation>plus long que %1 octets en UTF-8</translation>
    </message>
    <message>
        <source>preset %1 is mapped twice</source>
        <translation>le preset %1 est associé deux fois</translation>
    </message>
    <message>
        <source>must be &quot;%1&quot;</source>
        <translation>doit être &quot;%1&quot;</translation>
    </message>
    <message>
        <source>Line %1: %2</source>
        <translation>Ligne %1 : %2</translation>
    </message>
    <message>
        <source>Line %1: the document is not a JSON object</source>
        <translation>Ligne %1 : le document n&apos;est pas un objet JSON</translation>
    </message>
    <message>
        <source>Line %1: field &quot;%2&quot;: %3</source>
        <translation>Ligne %1, champ &quot;%2&quot; : %3</translation>
    </message>
    <message>
        <source>The file is larger than any configuration text (%1 bytes).</source>
        <translation>Le fichier est plus grand que tout texte de configuration (%1 octets).</translation>
    </message>
</context>
<context>
    <name>ControlCopyPaste</name>
    <message>
        <source>knob %1 of page %2</source>
        <translation>bouton %1 de la page %2</translation>
    </message>
    <message>
        <source>switch %1 of page %2</source>
        <translation>commutateur %1 de la page %2</translation>
    </message>
    <message>
        <source>Copied %1</source>
        <translation>%1 copié</translation>
    </message>
    <message>
        <source>Paste onto %1</source>
        <translation>Coller sur %1</translation>
    </message>
    <message>
        <source>Click a knob or a switch of the grid to copy it</source>
        <translation>Cliquez sur un bouton ou un commutateur de la grille pour le copier</translation>
    </message>
    <message>
        <source>Click a column of the grid to paste onto it</source>
        <translation>Cliquez sur une colonne de la grille pour y coller</translation>
    </message>
    <message>
        <source>Copy knob %1</source>
        <translation>Copier le bouton %1</translation>
    </message>
    <message>
        <source>Copy switch %1</source>
        <translation>Copier le commutateur %1</translation>
    </message>
    <message>
        <source>Paste %1 onto %2</source>
        <translation>Coller %1 sur %2</translation>
    </message>
    <message>
        <source>knob %1</source>
        <translation>bouton %1</translation>
    </message>
    <message>
        <source>switch %1</source>
        <translation>commutateur %1</translation>
    </message>
</context>
<context>
    <name>ControllerBackups</name>
    <message>
        <source>Backup : no copy of the TALOX™ configuration kept (%1) : %2</source>
        <translation>Sauvegarde : aucune copie de la configuration du TALOX™ (%1) : %2</translation>
    </message>
    <message>
        <source>cannot create the folder</source>
        <translation>impossible de créer le dossier</translation>
    </message>
</context>
<context>
    <name>ControllerCommands</name>
    <message>
        <source>The configuration is from an older firmware.
Please upgrade your firmware first
</source>
        <translation>La configuration provient d&apos;un firmware plus ancien.
Veuillez d&apos;abord mettre à jour votre firmware
</translation>
    </message>
    <message>
        <source>getConfiguration : OK</source>
        <translation>getConfiguration : OK</translation>
    </message>
    <message>
        <source>getConfiguration : Timeout during read</source>
        <translation>getConfiguration : délai dépassé pendant la lecture</translation>
    </message>
    <message>
        <source>Get configuration</source>
        <translation>Lire la configuration</translation>
    </message>
    <message>
        <source>Reading configuration...</source>
        <translation>Lecture de la configuration...</translation>
    </message>
    <message>
        <source>Error during transfer</source>
        <translation>Erreur pendant le transfert</translation>
    </message>
    <message>
        <source>Do you want to try again ?</source>
        <translation>Voulez-vous réessayer ?</translation>
    </message>
    <message>
        <source>Writing configuration...</source>
        <translation>Écriture de la configuration...</translation>
    </message>
    <message>
        <source>sendConfiguration : </source>
        <translation>sendConfiguration : </translation>
    </message>
    <message>
        <source>Reading log file...</source>
        <translation>Lecture du journal...</translation>
    </message>
    <message>
        <source>showLog : OK
</source>
        <translation>showLog : OK
</translation>
    </message>
    <message>
        <source>LOG DATA HAS BEEN COPIED TO YOUR CLIPBOARD
</source>
        <translation>LE JOURNAL A ÉTÉ COPIÉ DANS VOTRE PRESSE-PAPIERS
</translation>
    </message>
    <message>
        <source>showLog : Timeout during read</source>
        <translation>showLog : délai dépassé pendant la lecture</translation>
    </message>
    <message>
        <source>Keeping a copy of the TALOX™ configuration...</source>
        <translation>Sauvegarde de la configuration du TALOX™...</translation>
    </message>
    <message>
        <source>the TALOX™ did not answer</source>
        <translation>le TALOX™ n’a pas répondu</translation>
    </message>
    <message>
        <source>the TALOX™ refused the read</source>
        <translation>le TALOX™ a refusé la lecture</translation>
    </message>
    <message>
        <source>the TALOX™ announced %1 bytes</source>
        <translation>le TALOX™ a annoncé %1 octets</translation>
    </message>
    <message>
        <source>timeout during read</source>
        <translation>délai dépassé pendant la lecture</translation>
    </message>
</context>
<context>
    <name>ControllerLink</name>
    <message>
        <source>1 command waiting</source>
        <translation>1 commande en attente</translation>
    </message>
    <message>
        <source>%1 commands waiting</source>
        <translation>%1 commandes en attente</translation>
    </message>
    <message>
        <source>TALOX™ version </source>
        <translation>TALOX™ version </translation>
    </message>
    <message>
        <source>TALOX™ did not answer</source>
        <translation>Le TALOX™ n&apos;a pas répondu</translation>
    </message>
    <message>
        <source>Disconnected</source>
        <translation>Déconnecté</translation>
    </message>
    <message>
        <source>The TALOX™ port %1 cannot be opened: %2</source>
        <translation>Impossible d&apos;ouvrir le port %1 du TALOX™ : %2</translation>
    </message>
    <message>
        <source>To get access, install the editor&apos;s udev rules (see &quot;Access to the controller on Linux&quot; in the README) and plug the TALOX™ in again.</source>
        <translation>Pour y accéder, installez les règles udev de l&apos;éditeur (voir « Access to the controller on Linux » dans le README) et rebranchez le TALOX™.</translation>
    </message>
    <message>
        <source>To get access, install the editor&apos;s udev rules (see &quot;Access to the controller on Linux&quot; in the README) and plug the TALOX™ in again, or add your user to the group &quot;%1&quot; that owns the port and log in again.</source>
        <translation>Pour y accéder, installez les règles udev de l&apos;éditeur (voir « Access to the controller on Linux » dans le README) et rebranchez le TALOX™, ou ajoutez votre utilisateur au groupe « %1 » propriétaire du port et reconnectez-vous.</translation>
    </message>
</context>
<context>
    <name>ControllerSyncStatus</name>
    <message>
        <source>as on the TALOX™</source>
        <translation>comme sur le TALOX™</translation>
    </message>
    <message>
        <source>The configuration in the editor is the one the TALOX™ holds, as last read from it or sent to it.</source>
        <translation>La configuration de l’éditeur est celle du TALOX™, telle que lue ou envoyée en dernier.</translation>
    </message>
    <message>
        <source>not sent yet</source>
        <translation>pas encore envoyée</translation>
    </message>
    <message>
        <source>The configuration in the editor has changes the TALOX™ does not have: &quot;Send configuration&quot; puts them on it.</source>
        <translation>La configuration de l’éditeur a des modifications que le TALOX™ n’a pas : « Envoyer la configuration » les y met.</translation>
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
        <translation>Le firmware de votre TALOX™ n&apos;est pas à jour, vous devez le mettre à jour</translation>
    </message>
    <message>
        <source>Flasher not found : </source>
        <translation>Programmateur introuvable : </translation>
    </message>
    <message>
        <source>Cound not get config : Flash aborted.</source>
        <translation>Impossible de lire la configuration : écriture du firmware annulée.</translation>
    </message>
    <message>
        <source>Flashing...</source>
        <translation>Écriture du firmware...</translation>
    </message>
    <message>
        <source>Flash finished.</source>
        <translation>Écriture du firmware terminée.</translation>
    </message>
    <message>
        <source>Waiting for the TALOX™ to come back... %1 s</source>
        <translation>En attente du retour du TALOX™... %1 s</translation>
    </message>
    <message>
        <source>Flash : configuration not restored, the TALOX™ did not come back within %1 s</source>
        <translation>Firmware : configuration non restaurée, le TALOX™ n&apos;est pas revenu en %1 s</translation>
    </message>
    <message>
        <source>Firmware upgrade : configuration not restored</source>
        <translation>Mise à jour du firmware : configuration non restaurée</translation>
    </message>
    <message>
        <source>The TALOX™ did not come back within %1 s after the firmware upgrade: configuration not restored.
It stays in the editor and will be offered to the TALOX™ when it is connected again.</source>
        <translation>Le TALOX™ n&apos;est pas revenu dans les %1 s suivant la mise à jour du firmware : configuration non restaurée.
Elle reste dans l&apos;éditeur et sera proposée au TALOX™ quand il sera de nouveau connecté.</translation>
    </message>
    <message>
        <source>Restore configuration</source>
        <translation>Restaurer la configuration</translation>
    </message>
    <message>
        <source>The configuration read before the firmware upgrade was not restored.
Do you want to send it to the TALOX™ now ?</source>
        <translation>La configuration lue avant la mise à jour du firmware n&apos;a pas été restaurée.
Voulez-vous l&apos;envoyer au TALOX™ maintenant ?</translation>
    </message>
</context>
<context>
    <name>FlashOverlay</name>
    <message>
        <source>Flashing firmware

Your TALOX screen will turn black.
DO NOT DISCONNECT YOUR TALOX
Wait for completion</source>
        <translation>Écriture du firmware

L&apos;écran de votre TALOX va devenir noir.
NE DÉBRANCHEZ PAS VOTRE TALOX
Attendez la fin de l&apos;opération</translation>
    </message>
</context>
<context>
    <name>FlashProcess</name>
    <message>
        <source>Verifying...</source>
        <translation>Vérification...</translation>
    </message>
    <message>
        <source>An Error Occured! Error Code is: </source>
        <translation>Une erreur s&apos;est produite ! Code d&apos;erreur : </translation>
    </message>
</context>
<context>
    <name>FlashWindowAdapter</name>
    <message>
        <source>Please select the firmware file</source>
        <translation>Veuillez choisir le fichier du firmware</translation>
    </message>
    <message>
        <source>Firmware Files (*.bin)</source>
        <translation>Fichiers de firmware (*.bin)</translation>
    </message>
</context>
<context>
    <name>HarvestCommand</name>
    <message>
        <source>Please select the destination H file</source>
        <translation>Veuillez choisir le fichier H de destination</translation>
    </message>
    <message>
        <source>Header Files (*.h)</source>
        <translation>Fichiers d&apos;en-tête (*.h)</translation>
    </message>
    <message>
        <source>Could not write </source>
        <translation>Impossible d&apos;écrire </translation>
    </message>
    <message>
        <source>Header file </source>
        <translation>Fichier d&apos;en-tête </translation>
    </message>
    <message>
        <source> written</source>
        <translation> écrit</translation>
    </message>
</context>
<context>
    <name>HarvestJob</name>
    <message>
        <source>Error</source>
        <translation>Erreur</translation>
    </message>
    <message>
        <source>No AxeFX connected</source>
        <translation>Aucun AxeFX connecté</translation>
    </message>
    <message>
        <source>Parameter harvest cancelled: nothing written</source>
        <translation>Lecture des paramètres annulée : rien n&apos;a été écrit</translation>
    </message>
</context>
<context>
    <name>HarvestProgressWindow</name>
    <message>
        <source>Parameter harvest</source>
        <translation>Lecture des paramètres</translation>
    </message>
    <message>
        <source>Harvest progress</source>
        <translation>Progression de la lecture des paramètres</translation>
    </message>
</context>
<context>
    <name>LanguageMenu</name>
    <message>
        <source>System</source>
        <translation>Système</translation>
    </message>
</context>
<context>
    <name>LogViewDialog</name>
    <message>
        <source>TALOX™ log</source>
        <translation>Journal du TALOX™</translation>
    </message>
    <message>
        <source>Find in the log</source>
        <translation>Rechercher dans le journal</translation>
    </message>
    <message>
        <source>Find next</source>
        <translation>Suivant</translation>
    </message>
    <message>
        <source>&amp;Find:</source>
        <translation>&amp;Rechercher :</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>&amp;Edit</source>
        <translation>&amp;Édition</translation>
    </message>
    <message>
        <source>Options</source>
        <translation>Options</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>Langue</translation>
    </message>
    <message>
        <source>Upgrade firmware</source>
        <translation>Mettre à jour le firmware</translation>
    </message>
    <message>
        <source>Upgrade TALOX™ firmware from embedded file</source>
        <translation>Met à jour le firmware du TALOX™ avec le fichier intégré</translation>
    </message>
    <message>
        <source>Upgrade from file</source>
        <translation>Mettre à jour depuis un fichier</translation>
    </message>
    <message>
        <source>Upgrade TALOX™ from a local file</source>
        <translation>Met à jour le TALOX™ depuis un fichier local</translation>
    </message>
    <message>
        <source>Get configuration</source>
        <translation>Lire la configuration</translation>
    </message>
    <message>
        <source>Get configuration from your TALOX™</source>
        <translation>Lit la configuration de votre TALOX™</translation>
    </message>
    <message>
        <source>New configuration</source>
        <translation>Nouvelle configuration</translation>
    </message>
    <message>
        <source>Load the default configuration</source>
        <translation>Charge la configuration par défaut</translation>
    </message>
    <message>
        <source>Send configuration</source>
        <translation>Envoyer la configuration</translation>
    </message>
    <message>
        <source>Send configuration to your TALOX™</source>
        <translation>Envoie la configuration à votre TALOX™</translation>
    </message>
    <message>
        <source>Reset TALOX™</source>
        <translation>Réinitialiser le TALOX™</translation>
    </message>
    <message>
        <source>Resets your TALOX™</source>
        <translation>Réinitialise votre TALOX™</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>Quitter</translation>
    </message>
    <message>
        <source>Load configuration</source>
        <translation>Charger une configuration</translation>
    </message>
    <message>
        <source>Load configuration from a local file</source>
        <translation>Charge une configuration depuis un fichier local</translation>
    </message>
    <message>
        <source>Save configuration</source>
        <translation>Enregistrer la configuration</translation>
    </message>
    <message>
        <source>Save configuration to a local file</source>
        <translation>Enregistre la configuration dans un fichier local</translation>
    </message>
    <message>
        <source>Read configuration on startup</source>
        <translation>Lire la configuration au démarrage</translation>
    </message>
    <message>
        <source>Read TALOX™ configuration on startup</source>
        <translation>Lit la configuration du TALOX™ au démarrage</translation>
    </message>
    <message>
        <source>Preserve configuration on upgrade</source>
        <translation>Conserver la configuration lors des mises à jour</translation>
    </message>
    <message>
        <source>Preserve TALOX™ configuration on upgrade</source>
        <translation>Conserve la configuration du TALOX™ lors des mises à jour du firmware</translation>
    </message>
    <message>
        <source>Save configuration as...</source>
        <translation>Enregistrer la configuration sous...</translation>
    </message>
    <message>
        <source>Release Notes</source>
        <translation>Notes de version</translation>
    </message>
    <message>
        <source>See release notes</source>
        <translation>Afficher les notes de version</translation>
    </message>
    <message>
        <source>Display offset 1</source>
        <translation>Décaler l&apos;affichage de 1</translation>
    </message>
    <message>
        <source>Offset presets numbers by 1</source>
        <translation>Décale de 1 les numéros des presets</translation>
    </message>
    <message>
        <source>Number pages</source>
        <translation>Numéroter les pages</translation>
    </message>
    <message>
        <source>Generate PDF</source>
        <translation>Créer un PDF</translation>
    </message>
    <message>
        <source>Generate a PDF file from actual configuration</source>
        <translation>Crée un fichier PDF de la configuration actuelle</translation>
    </message>
    <message>
        <source>Identify connected TALOX™</source>
        <translation>Identifier le TALOX™ connecté</translation>
    </message>
    <message>
        <source>Verify firmware when flashing</source>
        <translation>Vérifier le firmware après l&apos;écriture</translation>
    </message>
    <message>
        <source>Check for updates</source>
        <translation>Rechercher des mises à jour</translation>
    </message>
    <message>
        <source>Set Timeouts and Acceleration...</source>
        <translation>Délais et accélération...</translation>
    </message>
    <message>
        <source>Set Timeouts and maximum knob acceleration</source>
        <translation>Règle les délais et l&apos;accélération maximale des boutons</translation>
    </message>
    <message>
        <source>Exit alt. knob with click</source>
        <translation>Quitter le bouton alt. par un clic</translation>
    </message>
    <message>
        <source>Get log</source>
        <translation>Lire le journal</translation>
    </message>
    <message>
        <source>Set Colors...</source>
        <translation>Couleurs...</translation>
    </message>
    <message>
        <source>set TALOX&apos;s display colors</source>
        <translation>Règle les couleurs de l&apos;écran du TALOX</translation>
    </message>
    <message>
        <source>Empty configuration</source>
        <translation>Configuration vide</translation>
    </message>
    <message>
        <source>Loads an empty configuration</source>
        <translation>Charge une configuration vide</translation>
    </message>
    <message>
        <source>Offline at startup</source>
        <translation>Hors ligne au démarrage</translation>
    </message>
    <message>
        <source>If checked, your TALOX will start in offline mode</source>
        <translation>Si coché, votre TALOX démarre en mode hors ligne</translation>
    </message>
    <message>
        <source>Automatic instance selection</source>
        <translation>Choix automatique de l&apos;instance</translation>
    </message>
    <message>
        <source>If checked, the TALOX will automatically select a block instance that is preset in the current preset (for example, if no AMP1 is present, the AMP2 block will be displayed in the AMP page)</source>
        <translation>Si coché, le TALOX choisit automatiquement une instance de bloc présente dans le preset actuel (par exemple, en l&apos;absence d&apos;AMP1, le bloc AMP2 s&apos;affiche dans la page AMP)</translation>
    </message>
    <message>
        <source>&amp;Undo</source>
        <translation>&amp;Annuler</translation>
    </message>
    <message>
        <source>Undoes the last change of the configuration</source>
        <translation>Annule la dernière modification de la configuration</translation>
    </message>
    <message>
        <source>&amp;Redo</source>
        <translation>&amp;Rétablir</translation>
    </message>
    <message>
        <source>Makes the change undone last again</source>
        <translation>Refait la dernière modification annulée</translation>
    </message>
    <message>
        <source>&amp;Copy control</source>
        <translation>&amp;Copier l&apos;affectation</translation>
    </message>
    <message>
        <source>Copies the assignment of the knob or switch that has the focus</source>
        <translation>Copie l&apos;affectation du bouton ou du commutateur qui a le focus</translation>
    </message>
    <message>
        <source>&amp;Paste control</source>
        <translation>C&amp;oller l&apos;affectation</translation>
    </message>
    <message>
        <source>Pastes the copied assignment onto the column that has the focus</source>
        <translation>Colle l&apos;affectation copiée sur la colonne qui a le focus</translation>
    </message>
    <message>
        <source>E&amp;xport as text...</source>
        <translation>E&amp;xporter en texte...</translation>
    </message>
    <message>
        <source>Writes the configuration as a readable text (JSON) file</source>
        <translation>Écrit la configuration dans un fichier texte lisible (JSON)</translation>
    </message>
    <message>
        <source>&amp;Import from text...</source>
        <translation>&amp;Importer depuis un texte...</translation>
    </message>
    <message>
        <source>Reads a configuration from a text (JSON) file</source>
        <translation>Lit une configuration depuis un fichier texte (JSON)</translation>
    </message>
    <message>
        <source>ScreenSaver when put Offline</source>
        <translation>Économiseur d&apos;écran une fois hors ligne</translation>
    </message>
    <message>
        <source>creating page %1</source>
        <translation>création de la page %1</translation>
    </message>
    <message>
        <source>Looking for a connected TALOX</source>
        <translation>Recherche d&apos;un TALOX connecté</translation>
    </message>
    <message>
        <source>Reading TALOX configuration</source>
        <translation>Lecture de la configuration du TALOX</translation>
    </message>
    <message>
        <source>Checking for an update</source>
        <translation>Recherche d&apos;une mise à jour</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Avertissement</translation>
    </message>
    <message>
        <source>Disabling this option, your configuration will be lost on upgrade, and replaced by a default one</source>
        <translation>Si vous désactivez cette option, votre configuration sera perdue lors de la mise à jour et remplacée par une configuration par défaut</translation>
    </message>
    <message>
        <source>Controller backups...</source>
        <translation>Sauvegardes du contrôleur...</translation>
    </message>
    <message>
        <source>Copies of the TALOX™ configuration kept after every read and before every send</source>
        <translation>Sauvegardes de la configuration du TALOX™ après chaque lecture et avant chaque envoi</translation>
    </message>
    <message>
        <source>Open or send a copy of the TALOX™ configuration kept after a read or before a send</source>
        <translation>Ouvrir ou envoyer une sauvegarde de la configuration du TALOX™ faite après une lecture ou avant un envoi</translation>
    </message>
    <message>
        <source>Restore unsaved changes</source>
        <translation>Restaurer les modifications non enregistrées</translation>
    </message>
    <message>
        <source>Log</source>
        <translation>Journal</translation>
    </message>
    <message>
        <source>What the editor did, the newest line last</source>
        <translation>Ce que l’éditeur a fait, la ligne la plus récente en dernier</translation>
    </message>
    <message>
        <source>Pages</source>
        <translation>Pages</translation>
    </message>
</context>
<context>
    <name>MappingDialog</name>
    <message>
        <source>Page mapping</source>
        <translation>Association des pages</translation>
    </message>
    <message>
        <source>Preset</source>
        <translation>Preset</translation>
    </message>
    <message>
        <source>Page</source>
        <translation>Page</translation>
    </message>
    <message>
        <source>&lt;No Change&gt;</source>
        <translation>&lt;Aucun changement&gt;</translation>
    </message>
    <message>
        <source>The page each preset recalls</source>
        <translation>La page que rappelle chaque preset</translation>
    </message>
</context>
<context>
    <name>MyWidgetAction</name>
    <message>
        <source>SPI div : </source>
        <translation>Diviseur SPI : </translation>
    </message>
    <message>
        <source>Set</source>
        <translation>Appliquer</translation>
    </message>
    <message>
        <source>Set SPI divider</source>
        <translation>Régler le diviseur SPI</translation>
    </message>
    <message>
        <source>SPI divider</source>
        <translation>Diviseur SPI</translation>
    </message>
</context>
<context>
    <name>PageCommands</name>
    <message>
        <source>Move page %1 to position %2</source>
        <translation>Déplacer la page %1 en position %2</translation>
    </message>
    <message>
        <source>Page Name</source>
        <translation>Nom de la page</translation>
    </message>
    <message>
        <source>Rename page %1</source>
        <translation>Renommer la page %1</translation>
    </message>
    <message>
        <source>Copy page %1 to page %2</source>
        <translation>Copier la page %1 sur la page %2</translation>
    </message>
    <message>
        <source>Reset page colors</source>
        <translation>Rétablir les couleurs des pages</translation>
    </message>
    <message>
        <source>Show this page on TALOX</source>
        <translation>Afficher cette page sur le TALOX</translation>
    </message>
    <message>
        <source>Rename</source>
        <translation>Renommer</translation>
    </message>
    <message>
        <source>Copy this page to page</source>
        <translation>Copier cette page sur la page</translation>
    </message>
    <message>
        <source>Set page color</source>
        <translation>Choisir la couleur de la page</translation>
    </message>
    <message>
        <source>Set page %1 color</source>
        <translation>Changer la couleur de la page %1</translation>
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
        <translation>Médiums</translation>
    </message>
    <message>
        <source>Treble</source>
        <translation>Aigus</translation>
    </message>
    <message>
        <source>Pres</source>
        <translation>Prés.</translation>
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
        <translation>Niveau</translation>
    </message>
    <message>
        <source>Global Knob</source>
        <translation>Bouton global</translation>
    </message>
    <message>
        <source>Knob block</source>
        <translation>Bloc du bouton</translation>
    </message>
    <message>
        <source>Knob param</source>
        <translation>Param. du bouton</translation>
    </message>
    <message>
        <source>Global Switch</source>
        <translation>Commutateur global</translation>
    </message>
    <message>
        <source>Switch clicked</source>
        <translation>Clic du commutateur</translation>
    </message>
    <message>
        <source>Switch block</source>
        <translation>Bloc du commutateur</translation>
    </message>
    <message>
        <source>Switch param</source>
        <translation>Param. du commutateur</translation>
    </message>
    <message>
        <source>Switch long press</source>
        <translation>Appui long</translation>
    </message>
    <message>
        <source>Switch double click</source>
        <translation>Double clic</translation>
    </message>
    <message>
        <source>You can reorder pages by drag&apos;n drop
Double-click a page name to rename it.
Context-menu is available on page labels.</source>
        <translation>Glissez-déposez les pages pour les réordonner
Double-cliquez sur le nom d&apos;une page pour la renommer.
Un menu contextuel est disponible sur les onglets des pages.</translation>
    </message>
    <message>
        <source>Front panel</source>
        <translation>Façade</translation>
    </message>
    <message>
        <source>Opens the maker&apos;s web page</source>
        <translation>Ouvre la page web du fabricant</translation>
    </message>
    <message>
        <source>%1 grid</source>
        <translation>Grille de %1</translation>
    </message>
    <message>
        <source>One column per control; arrow keys move, Space opens a list</source>
        <translation>Une colonne par commande ; les flèches déplacent, Espace ouvre une liste</translation>
    </message>
</context>
<context>
    <name>PageGridModel</name>
    <message>
        <source>on</source>
        <translation>activé</translation>
    </message>
    <message>
        <source>off</source>
        <translation>désactivé</translation>
    </message>
    <message>
        <source>%1, %2 knob</source>
        <translation>%1, bouton %2</translation>
    </message>
    <message>
        <source>%1, %2 switch</source>
        <translation>%1, commutateur %2</translation>
    </message>
    <message>
        <source>Page %1</source>
        <translation>Page %1</translation>
    </message>
    <message>
        <source>Page %1 %2</source>
        <translation>Page %1 %2</translation>
    </message>
    <message>
        <source>global</source>
        <translation>global</translation>
    </message>
    <message>
        <source>block</source>
        <translation>bloc</translation>
    </message>
    <message>
        <source>parameter</source>
        <translation>paramètre</translation>
    </message>
    <message>
        <source>click</source>
        <translation>clic</translation>
    </message>
    <message>
        <source>long press</source>
        <translation>appui long</translation>
    </message>
    <message>
        <source>double click</source>
        <translation>double clic</translation>
    </message>
    <message>
        <source>divider</source>
        <translation>séparateur</translation>
    </message>
    <message>
        <source>divider below the switch</source>
        <translation>séparateur sous le commutateur</translation>
    </message>
    <message>
        <source>%1, %2</source>
        <translation>%1, %2</translation>
    </message>
    <message>
        <source>%1, %2: %3</source>
        <translation>%1, %2 : %3</translation>
    </message>
    <message>
        <source>none</source>
        <translation>aucun</translation>
    </message>
    <message>
        <source>List; Space, F4 or Alt+Down opens it</source>
        <translation>Liste ; Espace, F4 ou Alt+Bas l’ouvre</translation>
    </message>
    <message>
        <source>Not used with this setting</source>
        <translation>Inutilisé avec ce réglage</translation>
    </message>
    <message>
        <source>Divider</source>
        <translation>Séparateur</translation>
    </message>
    <message>
        <source>Divider below the switch</source>
        <translation>Séparateur sous le commutateur</translation>
    </message>
    <message>
        <source>Set knob %1 block</source>
        <translation>Choisir le bloc du bouton %1</translation>
    </message>
    <message>
        <source>Set switch %1 block</source>
        <translation>Choisir le bloc du commutateur %1</translation>
    </message>
    <message>
        <source>Set knob %1 parameter</source>
        <translation>Choisir le paramètre du bouton %1</translation>
    </message>
    <message>
        <source>Set switch %1 parameter</source>
        <translation>Choisir le paramètre du commutateur %1</translation>
    </message>
    <message>
        <source>Set switch %1 click action</source>
        <translation>Choisir l&apos;action du clic du commutateur %1</translation>
    </message>
    <message>
        <source>Set switch %1 long press action</source>
        <translation>Choisir l&apos;action de l&apos;appui long du commutateur %1</translation>
    </message>
    <message>
        <source>Set switch %1 double click action</source>
        <translation>Choisir l&apos;action du double clic du commutateur %1</translation>
    </message>
    <message>
        <source>Make knob %1 global</source>
        <translation>Rendre le bouton %1 global</translation>
    </message>
    <message>
        <source>Make knob %1 per page</source>
        <translation>Rendre le bouton %1 propre à chaque page</translation>
    </message>
    <message>
        <source>Make switch %1 global</source>
        <translation>Rendre le commutateur %1 global</translation>
    </message>
    <message>
        <source>Make switch %1 per page</source>
        <translation>Rendre le commutateur %1 propre à chaque page</translation>
    </message>
</context>
<context>
    <name>PageSettingsBar</name>
    <message>
        <source>Page mapping  </source>
        <translation>Association des pages  </translation>
    </message>
    <message>
        <source>Edit mapping</source>
        <translation>Modifier l&apos;association</translation>
    </message>
    <message>
        <source>Page Mapping : If enabled, each AxeFx preset recall will also recall automatically a page on the TALOX</source>
        <translation>Association des pages : si activée, chaque rappel de preset de l&apos;AxeFx rappelle aussi automatiquement une page sur le TALOX</translation>
    </message>
    <message>
        <source>Page Count</source>
        <translation>Nombre de pages</translation>
    </message>
    <message>
        <source>How many pages do you use ?</source>
        <translation>Combien de pages utilisez-vous ?</translation>
    </message>
    <message>
        <source>CC channel</source>
        <translation>Canal CC</translation>
    </message>
    <message>
        <source>MIDI CC channel</source>
        <translation>Canal MIDI des CC</translation>
    </message>
    <message>
        <source>Turn page mapping on</source>
        <translation>Activer l&apos;association des pages</translation>
    </message>
    <message>
        <source>Turn page mapping off</source>
        <translation>Désactiver l&apos;association des pages</translation>
    </message>
    <message>
        <source>Set page count to %1</source>
        <translation>Passer à %1 pages</translation>
    </message>
    <message>
        <source>Set CC channel to %1</source>
        <translation>Passer le canal CC à %1</translation>
    </message>
</context>
<context>
    <name>PageWidgets</name>
    <message>
        <source>If checked, the knob will have the same function across every page</source>
        <translation>Si coché, le bouton a la même fonction sur toutes les pages</translation>
    </message>
    <message>
        <source>If checked, the switch will have the same function across every page</source>
        <translation>Si coché, le commutateur a la même fonction sur toutes les pages</translation>
    </message>
</context>
<context>
    <name>PdfReport</name>
    <message>
        <source>TALOX configuration</source>
        <translation>Configuration du TALOX</translation>
    </message>
    <message>
        <source>Page %1/%2</source>
        <translation>Page %1/%2</translation>
    </message>
</context>
<context>
    <name>QColorButton</name>
    <message>
        <source>red %1, green %2, blue %3</source>
        <translation>rouge %1, vert %2, bleu %3</translation>
    </message>
    <message>
        <source>none</source>
        <translation>aucune</translation>
    </message>
    <message>
        <source>Colour: %1</source>
        <translation>Couleur : %1</translation>
    </message>
    <message>
        <source>%1 colour: %2</source>
        <translation>Couleur %1 : %2</translation>
    </message>
    <message>
        <source>Opens a colour dialog</source>
        <translation>Ouvre un sélecteur de couleur</translation>
    </message>
</context>
<context>
    <name>ReadableDifferences</name>
    <message>
        <source>(none)</source>
        <translation>(aucun)</translation>
    </message>
    <message>
        <source>empty</source>
        <translation>vide</translation>
    </message>
    <message>
        <source>%1 (in the editor: %2)</source>
        <translation>%1 (dans l’éditeur : %2)</translation>
    </message>
    <message>
        <source>page %1, knob %2</source>
        <translation>page %1, bouton %2</translation>
    </message>
    <message>
        <source>page %1, switch %2</source>
        <translation>page %1, commutateur %2</translation>
    </message>
    <message>
        <source>page %1, %2: %3</source>
        <translation>page %1, %2 : %3</translation>
    </message>
    <message>
        <source>column %1, %2: %3</source>
        <translation>colonne %1, %2 : %3</translation>
    </message>
    <message>
        <source>settings, %1: %2</source>
        <translation>réglages, %1 : %2</translation>
    </message>
    <message>
        <source>preset %1: page %2</source>
        <translation>preset %1 : page %2</translation>
    </message>
</context>
<context>
    <name>RecordOptionActions</name>
    <message>
        <source>Number the pages</source>
        <translation>Numéroter les pages</translation>
    </message>
    <message>
        <source>Stop numbering the pages</source>
        <translation>Ne plus numéroter les pages</translation>
    </message>
    <message>
        <source>Turn on %1</source>
        <translation>Activer %1</translation>
    </message>
    <message>
        <source>Turn off %1</source>
        <translation>Désactiver %1</translation>
    </message>
</context>
<context>
    <name>RecoveryKeeper</name>
    <message>
        <source>Unsaved changes could not be kept for recovery : %1</source>
        <translation>Les modifications non enregistrées n’ont pas pu être gardées pour la récupération : %1</translation>
    </message>
    <message>
        <source>Unreadable recovery file ignored : %1</source>
        <translation>Fichier de récupération illisible ignoré : %1</translation>
    </message>
    <message>
        <source>a configuration never saved</source>
        <translation>une configuration jamais enregistrée</translation>
    </message>
    <message>
        <source>Unsaved changes</source>
        <translation>Modifications non enregistrées</translation>
    </message>
    <message>
        <source>Unsaved changes to %1 from %2 can be restored. Restore them?</source>
        <translation>Des modifications non enregistrées de %1 du %2 peuvent être restaurées. Les restaurer ?</translation>
    </message>
    <message>
        <source>Unsaved changes to %1 from %2 restored</source>
        <translation>Modifications non enregistrées de %1 du %2 restaurées</translation>
    </message>
    <message>
        <source>The unsaved changes could not be moved to the backups : %1</source>
        <translation>Les modifications non enregistrées n’ont pas pu être déplacées vers les sauvegardes : %1</translation>
    </message>
    <message>
        <source>Recovery file left alone, its lock is not a plain file : %1</source>
        <translation>Fichier de récupération laissé tel quel, son verrou n’est pas un fichier ordinaire : %1</translation>
    </message>
</context>
<context>
    <name>ReleaseNotesDialog</name>
    <message>
        <source>Release Notes</source>
        <translation>Notes de version</translation>
    </message>
</context>
<context>
    <name>ScriptCommands</name>
    <message>
        <source>Error reading file %1</source>
        <translation>Erreur de lecture du fichier %1</translation>
    </message>
    <message>
        <source>Cannot write %1: %2</source>
        <translation>Impossible d&apos;écrire %1 : %2</translation>
    </message>
    <message>
        <source>No TALOX controller found</source>
        <translation>Aucun contrôleur TALOX trouvé</translation>
    </message>
    <message>
        <source>Cannot open %1: %2</source>
        <translation>Impossible d&apos;ouvrir %1 : %2</translation>
    </message>
    <message>
        <source>TALOX™ did not answer</source>
        <translation>Le TALOX™ n&apos;a pas répondu</translation>
    </message>
    <message>
        <source>Reading configuration...</source>
        <translation>Lecture de la configuration...</translation>
    </message>
    <message>
        <source>The controller refused to give its configuration</source>
        <translation>Le contrôleur a refusé de donner sa configuration</translation>
    </message>
    <message>
        <source>The configuration is from an older firmware.
Please upgrade your firmware first
</source>
        <translation>La configuration provient d&apos;un firmware plus ancien.
Veuillez d&apos;abord mettre à jour votre firmware
</translation>
    </message>
    <message>
        <source>getConfiguration : Timeout during read</source>
        <translation>getConfiguration : délai dépassé pendant la lecture</translation>
    </message>
    <message>
        <source>Writing configuration...</source>
        <translation>Écriture de la configuration...</translation>
    </message>
    <message>
        <source>sendConfiguration : </source>
        <translation>sendConfiguration : </translation>
    </message>
    <message>
        <source>Cannot write to the controller</source>
        <translation>Impossible d&apos;écrire sur le contrôleur</translation>
    </message>
    <message>
        <source>no answer</source>
        <translation>pas de réponse</translation>
    </message>
    <message>
        <source>PDF generation failed : </source>
        <translation>Échec de la création du PDF : </translation>
    </message>
</context>
<context>
    <name>SettingsCommands</name>
    <message>
        <source>Set timeouts</source>
        <translation>Régler les délais</translation>
    </message>
    <message>
        <source>Set colors</source>
        <translation>Régler les couleurs</translation>
    </message>
    <message>
        <source>Edit page mapping</source>
        <translation>Modifier l&apos;association des pages</translation>
    </message>
</context>
<context>
    <name>SingleInstance</name>
    <message>
        <source>No private folder for the editor&apos;s socket</source>
        <translation>Pas de dossier privé pour le socket de l&apos;éditeur</translation>
    </message>
    <message>
        <source>Another editor is running</source>
        <translation>Un autre éditeur est en cours d&apos;exécution</translation>
    </message>
</context>
<context>
    <name>StatusArea</name>
    <message>
        <source>Commands wait until the TALOX™ has finished the current exchange.</source>
        <translation>Les commandes attendent que le TALOX™ ait terminé l&apos;échange en cours.</translation>
    </message>
    <message>
        <source>Progress</source>
        <translation>Progression</translation>
    </message>
</context>
<context>
    <name>TextFormCommands</name>
    <message>
        <source>Export as text</source>
        <translation>Exporter en texte</translation>
    </message>
    <message>
        <source>Error writing file </source>
        <translation>Erreur d&apos;écriture du fichier </translation>
    </message>
    <message>
        <source>Text file %1 written</source>
        <translation>Fichier texte %1 écrit</translation>
    </message>
    <message>
        <source>Import from text</source>
        <translation>Importer depuis un texte</translation>
    </message>
    <message>
        <source>Not imported: %1</source>
        <translation>Non importé : %1</translation>
    </message>
    <message>
        <source>Import %1</source>
        <translation>Importer %1</translation>
    </message>
    <message>
        <source>Configuration imported from text file %1</source>
        <translation>Configuration importée depuis le fichier texte %1</translation>
    </message>
    <message>
        <source>Export the configuration as text</source>
        <translation>Exporter la configuration en texte</translation>
    </message>
    <message>
        <source>Configuration texts (*.json)</source>
        <translation>Textes de configuration (*.json)</translation>
    </message>
    <message>
        <source>Import a configuration text</source>
        <translation>Importer un texte de configuration</translation>
    </message>
</context>
<context>
    <name>TimeoutsDialog</name>
    <message>
        <source>Timeouts</source>
        <translation>Délais</translation>
    </message>
    <message>
        <source>Knob screen</source>
        <translation>Écran du bouton</translation>
    </message>
    <message>
        <source> ms</source>
        <translation> ms</translation>
    </message>
    <message>
        <source>Popups</source>
        <translation>Fenêtres contextuelles</translation>
    </message>
    <message>
        <source>Screen-saver</source>
        <translation>Économiseur d&apos;écran</translation>
    </message>
    <message>
        <source> s</source>
        <translation> s</translation>
    </message>
    <message>
        <source>Max knob acceleration</source>
        <translation>Accélération max. des boutons</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1 : %2</translation>
    </message>
</context>
<context>
    <name>ToolBarRows</name>
    <message>
        <source>Light : </source>
        <translation>Luminosité : </translation>
    </message>
    <message>
        <source>Light</source>
        <translation>Lumière</translation>
    </message>
    <message>
        <source>Backlight of the TALOX™, 0 to 255</source>
        <translation>Rétroéclairage du TALOX™, de 0 à 255</translation>
    </message>
</context>
<context>
    <name>UpdateCheck</name>
    <message>
        <source>Check for updates : error</source>
        <translation>Recherche de mises à jour : erreur</translation>
    </message>
    <message>
        <source>Update found !</source>
        <translation>Mise à jour trouvée !</translation>
    </message>
    <message>
        <source>Downloading update...</source>
        <translation>Téléchargement de la mise à jour...</translation>
    </message>
    <message>
        <source>Check for updates : No update found</source>
        <translation>Recherche de mises à jour : aucune mise à jour trouvée</translation>
    </message>
    <message>
        <source>Check for updates : TALOXEdit %1 is available; this installation is updated by its package manager</source>
        <translation>Recherche de mises à jour : TALOXEdit %1 est disponible ; cette installation est mise à jour par son gestionnaire de paquets</translation>
    </message>
    <message>
        <source>TALOXEdit %1 is available.
Open its download page?</source>
        <translation>TALOXEdit %1 est disponible.
Ouvrir sa page de téléchargement ?</translation>
    </message>
    <message>
        <source>Error downloading update.</source>
        <translation>Erreur lors du téléchargement de la mise à jour.</translation>
    </message>
    <message>
        <source>Update saved to </source>
        <translation>Mise à jour enregistrée dans </translation>
    </message>
    <message>
        <source>Could not write to </source>
        <translation>Impossible d&apos;écrire dans </translation>
    </message>
</context>
<context>
    <name>WindowTitle</name>
    <message>
        <source> [TALOX™ did not answer]</source>
        <translation> [le TALOX™ n&apos;a pas répondu]</translation>
    </message>
    <message>
        <source> [connected to TALOX™ version </source>
        <translation> [connecté au TALOX™ version </translation>
    </message>
</context>
<context>
    <name>main</name>
    <message>
        <source>TALOXEdit is already running but does not answer.</source>
        <translation>TALOXEdit est déjà lancé mais ne répond pas.</translation>
    </message>
</context>
</TS>
