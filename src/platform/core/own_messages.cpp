/*
 * Holds the program's own messages in six languages and turns a message number and its arguments
 * into the text shown. text picks a pattern by message number and language number. format then
 * puts the message's arguments in place of %1 to %9 in a single left-to-right pass. A compile-time
 * check keeps message n at table index n - 1, which lets text index the table directly.
 * language_of_file maps a shipped language file's name to the same language numbers.
 */
#include "platform/core/own_messages.h"

#include <QStringList>
#include <algorithm>
#include <array>

namespace own_messages {

namespace {

// One message in the six languages, in language-number order: French, English, German, Dutch,
// Spanish, Italian. French typography keeps its no-break spaces (U+00A0) inside « » and before
// ":", ";" and "?", so a message box never starts a line with them.
struct Entry {
    // The message constant this entry holds; numbered_in_order requires it to equal the entry's
    // position plus one, so the table can be indexed by number without a search.
    int number;
    // Indexed by language number minus one, in the order French, English, German, Dutch, Spanish,
    // Italian. Each pointer must be non-null and point to a non-empty literal, which the
    // build-time check enforces. The null-terminated UTF-16 literals go straight to
    // QString::fromUtf16, and no character set decoding is needed.
    std::array<const char16_t *, 6> texts;
};

// Placeholders are filled by the position of the Message's arguments, not by where they stand in
// the text, so a pattern may use them in any order: import_photos_left_out puts %2 inside a
// sentence led by %1. Only one digit follows a %, so no message can take more than nine arguments.
// Some entries, such as the data_file_found ones, are lower-case fragments without a final stop,
// shaped to fill a placeholder like the %3 of data_file_not_as_announced. To add a message, give
// it the next constant, raise last and append its entry at the end; anything else fails the
// static_assert.
constexpr Entry table[] = {
    {file_missing,
     {u"Le fichier «\u00a0%1\u00a0» n'existe pas.", u"The file \"%1\" does not exist.",
      u"Die Datei „%1“ existiert nicht.", u"Het bestand \"%1\" bestaat niet.",
      u"El archivo \"%1\" no existe.", u"Il file \"%1\" non esiste."}},
    {file_unreadable,
     {u"Le fichier «\u00a0%1\u00a0» ne peut pas être lu\u00a0: %2", u"The file \"%1\" cannot be read: %2",
      u"Die Datei „%1“ kann nicht gelesen werden: %2", u"Het bestand \"%1\" kan niet worden gelezen: %2",
      u"No se puede leer el archivo \"%1\": %2", u"Impossibile leggere il file \"%1\": %2"}},
    {file_empty,
     {u"Le fichier «\u00a0%1\u00a0» est vide.", u"The file \"%1\" is empty.", u"Die Datei „%1“ ist leer.",
      u"Het bestand \"%1\" is leeg.", u"El archivo \"%1\" está vacío.", u"Il file \"%1\" è vuoto."}},
    {file_not_regular,
     {u"Le fichier «\u00a0%1\u00a0» ne peut pas être lu\u00a0: c'est un dossier, un périphérique ou un tube, "
      u"et non un fichier ordinaire.",
      u"The file \"%1\" cannot be read: it is a folder, a device or a pipe, not an ordinary file.",
      u"Die Datei „%1“ kann nicht gelesen werden: Es handelt sich um einen Ordner, ein Gerät oder eine Pipe, "
      u"nicht um eine gewöhnliche Datei.",
      u"Het bestand \"%1\" kan niet worden gelezen: het is een map, een apparaat of een pipe, geen gewoon "
      u"bestand.",
      u"No se puede leer el archivo \"%1\": es una carpeta, un dispositivo o una tubería, no un archivo "
      u"normal.",
      u"Impossibile leggere il file \"%1\": è una cartella, un dispositivo o una pipe, non un file "
      u"normale."}},
    {settings_file_too_large,
     {u"Le fichier «\u00a0%1\u00a0» est trop volumineux pour être un fichier de paramètres (plus de "
      u"1\u00a0Mo).",
      u"The file \"%1\" is too large to be a settings file (more than 1 MB).",
      u"Die Datei „%1“ ist zu groß für eine Einstellungsdatei (mehr als 1 MB).",
      u"Het bestand \"%1\" is te groot voor een instellingenbestand (meer dan 1 MB).",
      u"El archivo \"%1\" es demasiado grande para ser un archivo de configuración (más de 1 MB).",
      u"Il file \"%1\" è troppo grande per essere un file di impostazioni (più di 1 MB)."}},
    {language_file_too_large,
     {u"Le fichier «\u00a0%1\u00a0» est trop volumineux pour être un fichier de langue (plus de 1\u00a0Mo).",
      u"The file \"%1\" is too large to be a language file (more than 1 MB).",
      u"Die Datei „%1“ ist zu groß für eine Sprachdatei (mehr als 1 MB).",
      u"Het bestand \"%1\" is te groot voor een taalbestand (meer dan 1 MB).",
      u"El archivo \"%1\" es demasiado grande para ser un archivo de idioma (más de 1 MB).",
      u"Il file \"%1\" è troppo grande per essere un file di lingua (più di 1 MB)."}},
    {data_file_too_large,
     {u"Le fichier «\u00a0%1\u00a0» est trop volumineux pour être un fichier de données (plus de "
      u"2\u00a0Go).",
      u"The file \"%1\" is too large to be a data file (more than 2 GB).",
      u"Die Datei „%1“ ist zu groß für eine Datendatei (mehr als 2 GB).",
      u"Het bestand \"%1\" is te groot voor een gegevensbestand (meer dan 2 GB).",
      u"El archivo \"%1\" es demasiado grande para ser un archivo de datos (más de 2 GB).",
      u"Il file \"%1\" è troppo grande per essere un file di dati (più di 2 GB)."}},
    {export_file_too_large,
     {u"Le fichier «\u00a0%1\u00a0» est trop volumineux pour être un fichier d'exportation (plus de "
      u"2\u00a0Go).",
      u"The file \"%1\" is too large to be an export file (more than 2 GB).",
      u"Die Datei „%1“ ist zu groß für eine Exportdatei (mehr als 2 GB).",
      u"Het bestand \"%1\" is te groot voor een exportbestand (meer dan 2 GB).",
      u"El archivo \"%1\" es demasiado grande para ser un archivo de exportación (más de 2 GB).",
      u"Il file \"%1\" è troppo grande per essere un file di esportazione (più di 2 GB)."}},
    {too_many_records,
     {u"Le fichier «\u00a0%1\u00a0» contient trop de fiches.", u"The file \"%1\" holds too many records.",
      u"Die Datei „%1“ enthält zu viele Datensätze.", u"Het bestand \"%1\" bevat te veel records.",
      u"El archivo \"%1\" contiene demasiadas fichas.", u"Il file \"%1\" contiene troppe schede."}},
    {data_file_line_ends,
     {u"Le fichier «\u00a0%1\u00a0» n'a pas été ouvert\u00a0: ses lignes ne se terminent pas comme celles "
      u"d'un fichier de données. Le fichier n'a pas été modifié.",
      u"The file \"%1\" was not opened: its lines do not end the way the lines of a data file do. The file "
      u"was left unchanged.",
      u"Die Datei „%1“ wurde nicht geöffnet: Ihre Zeilen enden nicht so wie die Zeilen einer Datendatei. Die "
      u"Datei bleibt unverändert.",
      u"Het bestand \"%1\" is niet geopend: de regels eindigen niet zoals die van een gegevensbestand. Het "
      u"bestand is niet gewijzigd.",
      u"No se ha abierto el archivo \"%1\": sus líneas no terminan como las de un archivo de datos. El "
      u"archivo "
      u"no se ha modificado.",
      u"Il file \"%1\" non è stato aperto: le sue righe non terminano come quelle di un file di dati. Il "
      u"file "
      u"non è stato modificato."}},
    {count_short_padded,
     {u"Le fichier de données «\u00a0%1\u00a0» annonce %2 fiches mais ne contient que %3 lignes de "
      u"fiches\u00a0: les lignes manquantes ont été laissées vides.",
      u"The data file \"%1\" announces %2 records but holds only %3 record lines: the missing lines were "
      u"left "
      u"empty.",
      u"Die Datendatei „%1“ gibt %2 Datensätze an, enthält aber nur %3 Datensatzzeilen: Die fehlenden Zeilen "
      u"wurden leer gelassen.",
      u"Het gegevensbestand \"%1\" vermeldt %2 records, maar bevat slechts %3 recordregels: de ontbrekende "
      u"regels zijn leeg gelaten.",
      u"El archivo de datos \"%1\" anuncia %2 fichas, pero solo contiene %3 líneas de fichas: las líneas que "
      u"faltan se han dejado vacías.",
      u"Il file di dati \"%1\" dichiara %2 schede, ma contiene solo %3 righe di schede: le righe mancanti "
      u"sono "
      u"state lasciate vuote."}},
    {count_short_loaded,
     {u"Le fichier de données «\u00a0%1\u00a0» annonce %2 fiches mais ne contient que %3 lignes de "
      u"fiches\u00a0: seules ces lignes ont été chargées.",
      u"The data file \"%1\" announces %2 records but holds only %3 record lines: only these lines were "
      u"loaded.",
      u"Die Datendatei „%1“ gibt %2 Datensätze an, enthält aber nur %3 Datensatzzeilen: Nur diese Zeilen "
      u"wurden geladen.",
      u"Het gegevensbestand \"%1\" vermeldt %2 records, maar bevat slechts %3 recordregels: alleen deze "
      u"regels "
      u"zijn geladen.",
      u"El archivo de datos \"%1\" anuncia %2 fichas, pero solo contiene %3 líneas de fichas: solo se han "
      u"cargado esas líneas.",
      u"Il file di dati \"%1\" dichiara %2 schede, ma contiene solo %3 righe di schede: sono state caricate "
      u"solo queste righe."}},
    {count_long,
     {u"Le fichier de données «\u00a0%1\u00a0» annonce %2 fiches mais contient %3 lignes de fiches\u00a0: "
      u"les %4 fiches ont toutes été chargées.",
      u"The data file \"%1\" announces %2 records but holds %3 record lines: all %4 records were loaded.",
      u"Die Datendatei „%1“ gibt %2 Datensätze an, enthält aber %3 Datensatzzeilen: Alle %4 Datensätze "
      u"wurden "
      u"geladen.",
      u"Het gegevensbestand \"%1\" vermeldt %2 records, maar bevat %3 recordregels: alle %4 records zijn "
      u"geladen.",
      u"El archivo de datos \"%1\" anuncia %2 fichas, pero contiene %3 líneas de fichas: se han cargado las "
      u"%4 "
      u"fichas.",
      u"Il file di dati \"%1\" dichiara %2 schede, ma contiene %3 righe di schede: sono state caricate tutte "
      u"le %4 schede."}},
    {count_short_refused,
     {u"Le fichier «\u00a0%1\u00a0» annonce %2 fiches mais ne contient que %3 lignes de fiches.",
      u"The file \"%1\" announces %2 records but holds only %3 record lines.",
      u"Die Datei „%1“ gibt %2 Datensätze an, enthält aber nur %3 Datensatzzeilen.",
      u"Het bestand \"%1\" vermeldt %2 records, maar bevat slechts %3 recordregels.",
      u"El archivo \"%1\" anuncia %2 fichas, pero solo contiene %3 líneas de fichas.",
      u"Il file \"%1\" dichiara %2 schede, ma contiene solo %3 righe di schede."}},
    {file_not_written,
     {u"Le fichier «\u00a0%1\u00a0» n'a pas pu être écrit\u00a0: %2",
      u"The file \"%1\" could not be written: %2", u"Die Datei „%1“ konnte nicht geschrieben werden: %2",
      u"Het bestand \"%1\" kon niet worden geschreven: %2", u"No se ha podido escribir el archivo \"%1\": %2",
      u"Impossibile scrivere il file \"%1\": %2"}},
    {disk_full,
     {u"Le fichier «\u00a0%1\u00a0» n'a pas pu être écrit\u00a0: le disque est plein. L'ancien fichier a été "
      u"conservé.",
      u"The file \"%1\" could not be written: the disk is full. The old file was kept.",
      u"Die Datei „%1“ konnte nicht geschrieben werden: Der Datenträger ist voll. Die bisherige Datei bleibt "
      u"erhalten.",
      u"Het bestand \"%1\" kon niet worden geschreven: de schijf is vol. Het oude bestand is bewaard "
      u"gebleven.",
      u"No se ha podido escribir el archivo \"%1\": el disco está lleno. Se ha conservado el archivo "
      u"anterior.",
      u"Impossibile scrivere il file \"%1\": il disco è pieno. Il file precedente è stato conservato."}},
    {file_not_written_kept,
     {u"Le fichier «\u00a0%1\u00a0» n'a pas pu être écrit (%2). L'ancien fichier a été conservé.",
      u"The file \"%1\" could not be written (%2). The old file was kept.",
      u"Die Datei „%1“ konnte nicht geschrieben werden (%2). Die bisherige Datei bleibt erhalten.",
      u"Het bestand \"%1\" kon niet worden geschreven (%2). Het oude bestand is bewaard gebleven.",
      u"No se ha podido escribir el archivo \"%1\" (%2). Se ha conservado el archivo anterior.",
      u"Impossibile scrivere il file \"%1\" (%2). Il file precedente è stato conservato."}},
    {record_character_not_storable,
     {u"Le fichier «\u00a0%1\u00a0» n'a pas été écrit\u00a0: la ligne %2 de la fiche %3 contient un "
      u"caractère "
      u"que ce format de fichier ne peut pas enregistrer.",
      u"The file \"%1\" was not written: line %2 of record %3 holds a character that this file format cannot "
      u"store.",
      u"Die Datei „%1“ wurde nicht geschrieben: Zeile %2 von Datensatz %3 enthält ein Zeichen, das dieses "
      u"Dateiformat nicht speichern kann.",
      u"Het bestand \"%1\" is niet geschreven: regel %2 van record %3 bevat een teken dat dit "
      u"bestandsformaat "
      u"niet kan opslaan.",
      u"No se ha escrito el archivo \"%1\": la línea %2 de la ficha %3 contiene un carácter que este formato "
      u"de archivo no puede guardar.",
      u"Il file \"%1\" non è stato scritto: la riga %2 della scheda %3 contiene un carattere che questo "
      u"formato di file non può memorizzare."}},
    {character_not_storable,
     {u"Le fichier «\u00a0%1\u00a0» n'a pas été écrit\u00a0: il contient un caractère que ce format de "
      u"fichier "
      u"ne peut pas enregistrer.",
      u"The file \"%1\" was not written: it holds a character that this file format cannot store.",
      u"Die Datei „%1“ wurde nicht geschrieben: Sie enthält ein Zeichen, das dieses Dateiformat nicht "
      u"speichern kann.",
      u"Het bestand \"%1\" is niet geschreven: het bevat een teken dat dit bestandsformaat niet kan opslaan.",
      u"No se ha escrito el archivo \"%1\": contiene un carácter que este formato de archivo no puede "
      u"guardar.",
      u"Il file \"%1\" non è stato scritto: contiene un carattere che questo formato di file non può "
      u"memorizzare."}},
    {records_stay_unsaved,
     {u"Les fiches restent non enregistrées.", u"The records stay unsaved.",
      u"Die Datensätze bleiben ungespeichert.", u"De records zijn nog niet opgeslagen.",
      u"Las fichas siguen sin guardar.", u"Le schede restano non salvate."}},
    {not_saved_no_file,
     {u"Les fiches n'ont pas été enregistrées\u00a0: aucun fichier de données n'a été nommé. Le programme "
      u"reste ouvert pour que rien ne soit perdu.",
      u"The records were not saved: no data file was named. The program stays open so that nothing is lost.",
      u"Die Datensätze wurden nicht gespeichert: Es wurde keine Datendatei angegeben. Das Programm bleibt "
      u"geöffnet, damit nichts verloren geht.",
      u"De records zijn niet opgeslagen: er is geen gegevensbestand opgegeven. Het programma blijft open "
      u"zodat "
      u"er niets verloren gaat.",
      u"Las fichas no se han guardado: no se ha indicado ningún archivo de datos. El programa sigue abierto "
      u"para que no se pierda nada.",
      u"Le schede non sono state salvate: non è stato indicato alcun file di dati. Il programma resta aperto "
      u"perché nulla vada perso."}},
    {not_saved_in_file,
     {u"Les fiches n'ont pas été enregistrées dans «\u00a0%1\u00a0». Le programme reste ouvert pour que rien "
      u"ne soit perdu.",
      u"The records were not saved in \"%1\". The program stays open so that nothing is lost.",
      u"Die Datensätze wurden nicht in „%1“ gespeichert. Das Programm bleibt geöffnet, damit nichts verloren "
      u"geht.",
      u"De records zijn niet opgeslagen in \"%1\". Het programma blijft open zodat er niets verloren gaat.",
      u"Las fichas no se han guardado en \"%1\". El programa sigue abierto para que no se pierda nada.",
      u"Le schede non sono state salvate in \"%1\". Il programma resta aperto perché nulla vada perso."}},
    {old_copy_not_made,
     {u"Les anciennes lignes de photos du fichier de données ont été laissées telles quelles, car la copie "
      u"«\u00a0%1\u00a0» n'a pas pu être faite.",
      u"The old photo lines of the data file were left as they are, since the copy \"%1\" could not be made.",
      u"Die alten Fotozeilen der Datendatei wurden unverändert gelassen, da die Kopie „%1“ nicht angelegt "
      u"werden konnte.",
      u"De oude fotoregels van het gegevensbestand zijn ongewijzigd gelaten, omdat de kopie \"%1\" niet kon "
      u"worden gemaakt.",
      u"Las líneas de fotos antiguas del archivo de datos se han dejado como estaban, porque no se ha podido "
      u"hacer la copia \"%1\".",
      u"Le vecchie righe delle foto del file di dati sono state lasciate come erano, perché non è stato "
      u"possibile creare la copia \"%1\"."}},
    {name_not_storable,
     {u"Le nom «\u00a0%1\u00a0» contient un caractère que les fichiers du programme ne peuvent pas "
      u"enregistrer. Veuillez choisir un autre fichier ou le renommer.",
      u"The name \"%1\" holds a character that the program's files cannot store. Please choose or rename the "
      u"file.",
      u"Der Name „%1“ enthält ein Zeichen, das die Dateien des Programms nicht speichern können. Bitte "
      u"wählen "
      u"Sie eine andere Datei oder benennen Sie sie um.",
      u"De naam \"%1\" bevat een teken dat de bestanden van het programma niet kunnen opslaan. Kies een "
      u"ander "
      u"bestand of geef het een andere naam.",
      u"El nombre \"%1\" contiene un carácter que los archivos del programa no pueden guardar. Elija otro "
      u"archivo o cámbiele el nombre.",
      u"Il nome \"%1\" contiene un carattere che i file del programma non possono memorizzare. Scegliere un "
      u"altro file o rinominarlo."}},
    {picture_path_not_storable,
     {u"Le chemin «\u00a0%1\u00a0» contient des caractères que le fichier de paramètres ne peut pas "
      u"conserver. "
      u"Veuillez choisir une image dont le dossier et le nom n'en contiennent aucun.",
      u"The path \"%1\" holds characters the settings file cannot keep. Please choose a picture whose folder "
      u"and name have none.",
      u"Der Pfad „%1“ enthält Zeichen, die die Einstellungsdatei nicht aufnehmen kann. Bitte wählen Sie ein "
      u"Bild, dessen Ordner und Name keine solchen Zeichen enthalten.",
      u"Het pad \"%1\" bevat tekens die het instellingenbestand niet kan bewaren. Kies een afbeelding "
      u"waarvan "
      u"de map en de naam zulke tekens niet bevatten.",
      u"La ruta \"%1\" contiene caracteres que el archivo de configuración no puede guardar. Elija una "
      u"imagen "
      u"cuya carpeta y cuyo nombre no los contengan.",
      u"Il percorso \"%1\" contiene caratteri che il file di impostazioni non può conservare. Scegliere "
      u"un'immagine la cui cartella e il cui nome non ne contengano."}},
    {language_path_not_storable,
     {u"Le chemin «\u00a0%1\u00a0» contient un caractère que le fichier de paramètres ne peut pas "
      u"conserver\u00a0; renommez ou déplacez le fichier de langue, puis choisissez-le de nouveau.",
      u"The path \"%1\" holds a character the settings file cannot keep; rename or move the language file "
      u"and "
      u"choose it again.",
      u"Der Pfad „%1“ enthält ein Zeichen, das die Einstellungsdatei nicht aufnehmen kann; benennen Sie die "
      u"Sprachdatei um oder verschieben Sie sie, und wählen Sie sie dann erneut.",
      u"Het pad \"%1\" bevat een teken dat het instellingenbestand niet kan bewaren; geef het taalbestand "
      u"een "
      u"andere naam of verplaats het, en kies het daarna opnieuw.",
      u"La ruta \"%1\" contiene un carácter que el archivo de configuración no puede guardar; cambie el "
      u"nombre "
      u"del archivo de idioma o muévalo, y vuelva a elegirlo.",
      u"Il percorso \"%1\" contiene un carattere che il file di impostazioni non può conservare; rinominare "
      u"o "
      u"spostare il file di lingua e sceglierlo di nuovo."}},
    {import_replace,
     {u"Le fichier de données «\u00a0%1\u00a0» existe déjà. Le remplacer par les fiches importées\u00a0?",
      u"The data file \"%1\" already exists. Replace it with the imported records?",
      u"Die Datendatei „%1“ existiert bereits. Soll sie durch die importierten Datensätze ersetzt werden?",
      u"Het gegevensbestand \"%1\" bestaat al. Vervangen door de geïmporteerde records?",
      u"El archivo de datos \"%1\" ya existe. ¿Desea reemplazarlo por las fichas importadas?",
      u"Il file di dati \"%1\" esiste già. Sostituirlo con le schede importate?"}},
    // Counts stand after a colon, so the wording needs no singular and plural forms.
    {import_photos_left_out,
     {u"Entrées de photos de «\u00a0%2\u00a0» laissées de côté\u00a0: %1 (illisibles ou au-delà de la "
      u"centième photo d'une fiche\u00a0: %3\u00a0; désignant un fichier hors du dossier de photos de "
      u"l'exportation\u00a0: %4).",
      u"Photo entries of \"%2\" that were left out: %1 (unreadable or past the hundredth photo of a record: "
      u"%3; naming a file outside the export's photo folder: %4).",
      u"Ausgelassene Fotoeinträge aus „%2“: %1 (nicht lesbar oder über das hundertste Foto eines Datensatzes "
      u"hinaus: %3; auf eine Datei außerhalb des Fotoordners des Exports verweisend: %4).",
      u"Weggelaten foto-items van \"%2\": %1 (onleesbaar of na de honderdste foto van een record: %3; "
      u"verwijzend naar een bestand buiten de fotomap van de export: %4).",
      u"Entradas de fotos de \"%2\" omitidas: %1 (ilegibles o posteriores a la centésima foto de una ficha: "
      u"%3; con un archivo fuera de la carpeta de fotos de la exportación: %4).",
      u"Voci di foto di \"%2\" tralasciate: %1 (illeggibili o oltre la centesima foto di una scheda: %3; "
      u"riferite a un file esterno alla cartella delle foto dell'esportazione: %4)."}},
    {not_language_file,
     {u"«\u00a0%1\u00a0» n'est pas un fichier de langue.", u"\"%1\" is not a language file.",
      u"„%1“ ist keine Sprachdatei.", u"\"%1\" is geen taalbestand.", u"\"%1\" no es un archivo de idioma.",
      u"\"%1\" non è un file di lingua."}},
    {language_incomplete,
     {u"Le fichier de langue «\u00a0%1\u00a0» contient %2 des %3 textes dont le programme a besoin.",
      u"The language file \"%1\" holds %2 of the %3 texts the program needs.",
      u"Die Sprachdatei „%1“ enthält %2 der %3 Texte, die das Programm benötigt.",
      u"Het taalbestand \"%1\" bevat %2 van de %3 teksten die het programma nodig heeft.",
      u"El archivo de idioma \"%1\" contiene %2 de los %3 textos que necesita el programa.",
      u"Il file di lingua \"%1\" contiene %2 dei %3 testi di cui il programma ha bisogno."}},
    {language_short_lines,
     {u"Dans le fichier de langue «\u00a0%1\u00a0», les lignes des textes %2 font moins de cinq caractères.",
      u"In the language file \"%1\", the lines of texts %2 are shorter than five characters.",
      u"In der Sprachdatei „%1“ sind die Zeilen der Texte %2 kürzer als fünf Zeichen.",
      u"In het taalbestand \"%1\" zijn de regels van de teksten %2 korter dan vijf tekens.",
      u"En el archivo de idioma \"%1\", las líneas de los textos %2 tienen menos de cinco caracteres.",
      u"Nel file di lingua \"%1\" le righe dei testi %2 sono più corte di cinque caratteri."}},
    {french_instead,
     {u"Le français est utilisé à la place.", u"French is used instead.",
      u"Stattdessen wird Französisch verwendet.", u"In plaats daarvan wordt Frans gebruikt.",
      u"Se usa el francés en su lugar.", u"Al suo posto viene usato il francese."}},
    {language_file_not_found,
     {u"Le fichier de langue «\u00a0%1\u00a0» est introuvable\u00a0; la langue reste inchangée.",
      u"The language file \"%1\" cannot be found; the language stays as it is.",
      u"Die Sprachdatei „%1“ wurde nicht gefunden; die Sprache bleibt unverändert.",
      u"Het taalbestand \"%1\" is niet gevonden; de taal blijft ongewijzigd.",
      u"No se encuentra el archivo de idioma \"%1\"; el idioma no cambia.",
      u"Il file di lingua \"%1\" non è stato trovato; la lingua resta invariata."}},
    {settings_number_reset,
     {u"Dans le fichier «\u00a0%1\u00a0», la ligne %2 contenait un nombre trop grand et a été remise à sa "
      u"valeur par défaut.",
      u"In the file \"%1\", line %2 held a number too large for it and was set back to its default value.",
      u"In der Datei „%1“ enthielt Zeile %2 eine zu große Zahl und wurde auf ihren Standardwert "
      u"zurückgesetzt.",
      u"In het bestand \"%1\" bevatte regel %2 een te groot getal; de regel is teruggezet op de "
      u"standaardwaarde.",
      u"En el archivo \"%1\", la línea %2 contenía un número demasiado grande y se ha restablecido su valor "
      u"predeterminado.",
      u"Nel file \"%1\" la riga %2 conteneva un numero troppo grande ed è stata riportata al valore "
      u"predefinito."}},
    {help_not_opened,
     {u"Le fichier d'aide «\u00a0%1\u00a0» ne peut pas être ouvert.",
      u"The help file \"%1\" cannot be opened.", u"Die Hilfedatei „%1“ kann nicht geöffnet werden.",
      u"Het helpbestand \"%1\" kan niet worden geopend.", u"No se puede abrir el archivo de ayuda \"%1\".",
      u"Impossibile aprire il file della guida \"%1\"."}},
    {port_out_of_range,
     {u"Le port «\u00a0%1\u00a0» n'est pas un nombre compris entre 1 et 65535.",
      u"The port \"%1\" is not a number from 1 to 65535.", u"Der Port „%1“ ist keine Zahl von 1 bis 65535.",
      u"De poort \"%1\" is geen getal van 1 tot en met 65535.",
      u"El puerto \"%1\" no es un número entre 1 y 65535.",
      u"La porta \"%1\" non è un numero compreso tra 1 e 65535."}},
    {page_not_from_server,
     {u"La page %1 ne provient pas du serveur Merovandilstek.",
      u"The page %1 does not come from the Merovandilstek server.",
      u"Die Seite %1 stammt nicht vom Merovandilstek-Server.",
      u"De pagina %1 komt niet van de Merovandilstek-server.",
      u"La página %1 no procede del servidor de Merovandilstek.",
      u"La pagina %1 non proviene dal server di Merovandilstek."}},
    {transfer_busy,
     {u"Un autre transfert attend encore sa réponse.", u"Another transfer is still waiting for its answer.",
      u"Eine andere Übertragung wartet noch auf ihre Antwort.",
      u"Een andere overdracht wacht nog op antwoord.", u"Otra transferencia sigue esperando su respuesta.",
      u"Un altro trasferimento è ancora in attesa di risposta."}},
    {not_web_address,
     {u"«\u00a0%1\u00a0» n'est pas une adresse web.", u"\"%1\" is not a web address.",
      u"„%1“ ist keine Webadresse.", u"\"%1\" is geen webadres.", u"\"%1\" no es una dirección web.",
      u"\"%1\" non è un indirizzo web."}},
    {no_answer,
     {u"%1 n'a pas répondu dans un délai de %2 secondes.", u"%1 did not answer within %2 seconds.",
      u"%1 hat nicht innerhalb von %2 Sekunden geantwortet.", u"%1 heeft niet binnen %2 seconden geantwoord.",
      u"%1 no ha respondido en %2 segundos.", u"%1 non ha risposto entro %2 secondi."}},
    {server_answered,
     {u"%1 a répondu\u00a0: %2 %3.", u"%1 answered %2 %3.", u"%1 antwortete: %2 %3.",
      u"%1 antwoordde: %2 %3.", u"%1 ha respondido: %2 %3.", u"%1 ha risposto: %2 %3."}},
    {transfer_cancelled,
     {u"Le transfert a été annulé.", u"The transfer was cancelled.", u"Die Übertragung wurde abgebrochen.",
      u"De overdracht is geannuleerd.", u"Se ha cancelado la transferencia.",
      u"Il trasferimento è stato annullato."}},
    {file_too_large,
     {u"Le fichier «\u00a0%1\u00a0» ne peut pas être lu\u00a0: il compte %2 octets ou plus, et un fichier de "
      u"ce type en compte au plus %3.",
      u"The file \"%1\" cannot be read: it holds %2 bytes or more, and a file of this kind holds at most %3.",
      u"Die Datei „%1“ kann nicht gelesen werden: Sie hat %2 Bytes oder mehr, eine Datei dieser Art hat "
      u"höchstens %3.",
      u"Het bestand \"%1\" kan niet worden gelezen: het telt %2 bytes of meer, en een bestand van deze soort "
      u"telt er hoogstens %3.",
      u"No se puede leer el archivo \"%1\": tiene %2 bytes o más, y un archivo de este tipo tiene como "
      u"máximo "
      u"%3.",
      u"Impossibile leggere il file \"%1\": contiene %2 byte o più, e un file di questo tipo ne contiene al "
      u"massimo %3."}},
    {settings_numbers_reset,
     {u"Dans le fichier «\u00a0%1\u00a0», les lignes %2 et %3 contenaient des nombres trop grands et ont été "
      u"remises à leur valeur par défaut.",
      u"In the file \"%1\", lines %2 and %3 held numbers too large for them and were set back to their "
      u"default "
      u"values.",
      u"In der Datei „%1“ enthielten die Zeilen %2 und %3 zu große Zahlen und wurden auf ihre Standardwerte "
      u"zurückgesetzt.",
      u"In het bestand \"%1\" bevatten de regels %2 en %3 te grote getallen; ze zijn teruggezet op hun "
      u"standaardwaarden.",
      u"En el archivo \"%1\", las líneas %2 y %3 contenían números demasiado grandes y se han restablecido "
      u"sus "
      u"valores predeterminados.",
      u"Nel file \"%1\" le righe %2 e %3 contenevano numeri troppo grandi e sono state riportate ai valori "
      u"predefiniti."}},
    {pond_name_empty,
     {u"Donnez un nom à l'étang\u00a0: rien n'a été enregistré.",
      u"Give the pond a name: nothing was stored.",
      u"Geben Sie dem Teich einen Namen: Es wurde nichts gespeichert.",
      u"Geef de vijver een naam: er is niets opgeslagen.",
      u"Dé un nombre al estanque: no se ha guardado nada.",
      u"Date un nome allo stagno: non è stato salvato nulla."}},
    {pond_name_reserved,
     {u"«\u00a0%1\u00a0» ne peut pas être le nom d'un étang\u00a0: la liste des étangs s'en sert déjà. Rien "
      u"n'a été enregistré.",
      u"\"%1\" cannot name a pond: the pond list already uses it. Nothing was stored.",
      u"„%1“ kann kein Teichname sein: Die Teichliste verwendet ihn bereits. Es wurde nichts gespeichert.",
      u"\"%1\" kan geen vijvernaam zijn: de vijverlijst gebruikt die al. Er is niets opgeslagen.",
      u"\"%1\" no puede ser el nombre de un estanque: la lista de estanques ya lo usa. No se ha guardado "
      u"nada.",
      u"\"%1\" non può essere il nome di uno stagno: l'elenco degli stagni lo usa già. Non è stato salvato "
      u"nulla."}},
    {pond_name_taken,
     {u"Un autre étang s'appelle déjà «\u00a0%1\u00a0»\u00a0: choisissez un autre nom. Rien n'a été "
      u"enregistré.",
      u"Another pond is already named \"%1\": choose another name. Nothing was stored.",
      u"Ein anderer Teich heißt bereits „%1“: Wählen Sie einen anderen Namen. Es wurde nichts gespeichert.",
      u"Een andere vijver heet al \"%1\": kies een andere naam. Er is niets opgeslagen.",
      u"Otro estanque ya se llama \"%1\": elija otro nombre. No se ha guardado nada.",
      u"Un altro stagno si chiama già \"%1\": scegli un altro nome. Non è stato salvato nulla."}},
    {usage_not_whole,
     {u"L'utilisation se donne en nombres entiers\u00a0: de 1 à 24 heures par jour, de 1 à 7 jours par "
      u"semaine et de 1 à 12 mois par an. Rien n'a été enregistré.",
      u"The usage takes whole numbers: 1 to 24 hours a day, 1 to 7 days a week and 1 to 12 months a year. "
      u"Nothing was stored.",
      u"Die Nutzung wird in ganzen Zahlen angegeben: 1 bis 24 Stunden am Tag, 1 bis 7 Tage in der Woche "
      u"und 1 bis 12 Monate im Jahr. Es wurde nichts gespeichert.",
      u"Het gebruik wordt in hele getallen gegeven: 1 tot 24 uur per dag, 1 tot 7 dagen per week en 1 tot "
      u"12 maanden per jaar. Er is niets opgeslagen.",
      u"El uso se indica con números enteros: de 1 a 24 horas al día, de 1 a 7 días a la semana y de 1 a "
      u"12 meses al año. No se ha guardado nada.",
      u"L'uso si indica con numeri interi: da 1 a 24 ore al giorno, da 1 a 7 giorni alla settimana e da 1 "
      u"a 12 mesi all'anno. Non è stato salvato nulla."}},
    {no_record_shown,
     {u"Aucune fiche n'est affichée\u00a0: rien n'a été enregistré.",
      u"No record is shown: nothing was stored.",
      u"Es wird kein Datensatz angezeigt: Es wurde nichts gespeichert.",
      u"Er wordt geen fiche getoond: er is niets opgeslagen.",
      u"No se muestra ninguna ficha: no se ha guardado nada.",
      u"Nessuna scheda è visualizzata: non è stato salvato nulla."}},
    {owner_not_chosen,
     {u"Choisissez dans la liste des étangs l'étang auquel la fiche appartient. Rien n'a été enregistré.",
      u"Choose in the pond list the pond the record belongs to. Nothing was stored.",
      u"Wählen Sie in der Teichliste den Teich, zu dem der Datensatz gehört. Es wurde nichts gespeichert.",
      u"Kies in de vijverlijst de vijver waartoe de fiche behoort. Er is niets opgeslagen.",
      u"Elija en la lista de estanques el estanque al que pertenece la ficha. No se ha guardado nada.",
      u"Scegli nell'elenco degli stagni lo stagno a cui appartiene la scheda. Non è stato salvato nulla."}},
    {no_identifier,
     {u"Aucun identifiant n'a pu être créé pour la fiche\u00a0: rien n'a été enregistré.",
      u"No identifier could be made for the record: nothing was stored.",
      u"Für den Datensatz konnte keine Kennung erzeugt werden: Es wurde nichts gespeichert.",
      u"Er kon geen identificatie voor de fiche worden gemaakt: er is niets opgeslagen.",
      u"No se ha podido crear un identificador para la ficha: no se ha guardado nada.",
      u"Non è stato possibile creare un identificativo per la scheda: non è stato salvato nulla."}},
    {caption_character,
     {u"Une légende de photo ne peut pas contenir le caractère «\u00a0%1\u00a0». Rien n'a été enregistré.",
      u"A photo caption cannot hold the character \"%1\". Nothing was stored.",
      u"Eine Bildunterschrift darf das Zeichen „%1“ nicht enthalten. Es wurde nichts gespeichert.",
      u"Een fotobijschrift mag het teken \"%1\" niet bevatten. Er is niets opgeslagen.",
      u"Un pie de foto no puede contener el carácter \"%1\". No se ha guardado nada.",
      u"Una didascalia non può contenere il carattere \"%1\". Non è stato salvato nulla."}},
    {no_record_to_delete,
     {u"Aucune fiche n'est affichée\u00a0: rien n'a été supprimé.",
      u"No record is shown: nothing was deleted.",
      u"Es wird kein Datensatz angezeigt: Es wurde nichts gelöscht.",
      u"Er wordt geen fiche getoond: er is niets verwijderd.",
      u"No se muestra ninguna ficha: no se ha borrado nada.",
      u"Nessuna scheda è visualizzata: non è stato eliminato nulla."}},
    {photo_path_not_storable,
     {u"Le chemin «\u00a0%1\u00a0» contient des caractères que le fichier de données ne peut pas "
      u"conserver. Veuillez choisir une photo dont le dossier et le nom n'en contiennent aucun.",
      u"The path \"%1\" holds characters the data file cannot keep. Please choose a photo whose folder and "
      u"name have none.",
      u"Der Pfad „%1“ enthält Zeichen, die die Datendatei nicht aufnehmen kann. Bitte wählen Sie ein Foto, "
      u"dessen Ordner und Name keine solchen Zeichen enthalten.",
      u"Het pad \"%1\" bevat tekens die het gegevensbestand niet kan bewaren. Kies een foto waarvan de map "
      u"en de naam zulke tekens niet bevatten.",
      u"La ruta \"%1\" contiene caracteres que el archivo de datos no puede guardar. Elija una foto cuya "
      u"carpeta y cuyo nombre no los contengan.",
      u"Il percorso \"%1\" contiene caratteri che il file di dati non può conservare. Scegliere una foto la "
      u"cui cartella e il cui nome non ne contengano."}},
    {photo_caption_not_storable,
     {u"La légende «\u00a0%1\u00a0» contient des caractères que le fichier de données ne peut pas "
      u"conserver.",
      u"The caption \"%1\" holds characters the data file cannot keep.",
      u"Die Bildunterschrift „%1“ enthält Zeichen, die die Datendatei nicht aufnehmen kann.",
      u"Het bijschrift \"%1\" bevat tekens die het gegevensbestand niet kan bewaren.",
      u"La leyenda \"%1\" contiene caracteres que el archivo de datos no puede guardar.",
      u"La didascalia \"%1\" contiene caratteri che il file di dati non può conservare."}},
    {photo_separator,
     {u"«\u00a0%1\u00a0» contient le caractère «\u00a0%2\u00a0», qui sépare les photos d'une fiche dans le "
      u"fichier de données. Il ne peut pas être utilisé ici.",
      u"\"%1\" holds the character \"%2\", which separates the photos of a record in the data file. It "
      u"cannot be used here.",
      u"„%1“ enthält das Zeichen „%2“, das in der Datendatei die Fotos eines Eintrags trennt. Es kann hier "
      u"nicht verwendet werden.",
      u"\"%1\" bevat het teken \"%2\", dat in het gegevensbestand de foto's van een fiche scheidt. Het kan "
      u"hier niet worden gebruikt.",
      u"\"%1\" contiene el carácter \"%2\", que separa las fotos de una ficha en el archivo de datos. No se "
      u"puede usar aquí.",
      u"\"%1\" contiene il carattere \"%2\", che separa le foto di una scheda nel file di dati. Non può "
      u"essere usato qui."}},
    {photos_full,
     {u"Une fiche contient au plus %1 photos.", u"A record holds at most %1 photos.",
      u"Ein Eintrag enthält höchstens %1 Fotos.", u"Een fiche bevat hoogstens %1 foto's.",
      u"Una ficha contiene como máximo %1 fotos.", u"Una scheda contiene al massimo %1 foto."}},
    {no_photo_shown,
     {u"Aucune photo n'est affichée.", u"No photo is shown.", u"Es wird kein Foto angezeigt.",
      u"Er wordt geen foto getoond.", u"No se muestra ninguna foto.", u"Nessuna foto è visualizzata."}},
    {field_character_not_storable,
     {u"Le champ «\u00a0%1\u00a0» contient le caractère «\u00a0%2\u00a0», que le fichier de données ne "
      u"peut pas conserver. Veuillez le remplacer avant de valider.",
      u"The field \"%1\" holds the character \"%2\", which the data file cannot store. Please replace it "
      u"before accepting.",
      u"Das Feld „%1“ enthält das Zeichen „%2“, das die Datendatei nicht speichern kann. Bitte ersetzen Sie "
      u"es vor dem Übernehmen.",
      u"Het veld \"%1\" bevat het teken \"%2\", dat het gegevensbestand niet kan bewaren. Vervang het "
      u"voordat u bevestigt.",
      u"El campo \"%1\" contiene el carácter \"%2\", que el archivo de datos no puede guardar. Sustitúyalo "
      u"antes de aceptar.",
      u"Il campo \"%1\" contiene il carattere \"%2\", che il file di dati non può conservare. Sostituirlo "
      u"prima di confermare."}},
    {photo_not_found,
     {u"Le fichier photo «\u00a0%1\u00a0» est introuvable. La fiche garde la photo\u00a0; l'image par "
      u"défaut est affichée à sa place.",
      u"The photo file \"%1\" was not found. The record keeps the photo; the default picture is shown in "
      u"its place.",
      u"Die Fotodatei „%1“ wurde nicht gefunden. Der Eintrag behält das Foto; an seiner Stelle wird das "
      u"Standardbild gezeigt.",
      u"Het fotobestand \"%1\" is niet gevonden. De fiche behoudt de foto; in plaats daarvan wordt de "
      u"standaardafbeelding getoond.",
      u"No se encontró el archivo de foto \"%1\". La ficha conserva la foto; en su lugar se muestra la "
      u"imagen predeterminada.",
      u"Il file della foto \"%1\" non è stato trovato. La scheda conserva la foto; al suo posto viene "
      u"mostrata l'immagine predefinita."}},
    {photo_not_a_picture,
     {u"Le fichier photo «\u00a0%1\u00a0» ne peut pas être affiché\u00a0: ce n'est pas une image. La "
      u"fiche garde la photo\u00a0; l'image par défaut est affichée à sa place.",
      u"The photo file \"%1\" cannot be shown: it is not a picture. The record keeps the photo; the "
      u"default picture is shown in its place.",
      u"Die Fotodatei „%1“ kann nicht angezeigt werden: Sie ist kein Bild. Der Eintrag behält das Foto; "
      u"an seiner Stelle wird das Standardbild gezeigt.",
      u"Het fotobestand \"%1\" kan niet worden getoond: het is geen afbeelding. De fiche behoudt de "
      u"foto; in plaats daarvan wordt de standaardafbeelding getoond.",
      u"El archivo de foto \"%1\" no se puede mostrar: no es una imagen. La ficha conserva la foto; en "
      u"su lugar se muestra la imagen predeterminada.",
      u"Il file della foto \"%1\" non può essere mostrato: non è un'immagine. La scheda conserva la "
      u"foto; al suo posto viene mostrata l'immagine predefinita."}},
    {file_read_only,
     {u"Le fichier «\u00a0%1\u00a0» n'a pas été écrit\u00a0: il est en lecture seule, ou son dossier "
      u"l'est. Il a été laissé tel quel.",
      u"The file \"%1\" was not written: it or its folder is read-only. It was left as it is.",
      u"Die Datei „%1“ wurde nicht geschrieben: Sie oder ihr Ordner ist schreibgeschützt. Sie bleibt, wie "
      u"sie ist.",
      u"Het bestand \"%1\" is niet geschreven: het bestand of de map ervan is alleen-lezen. Het is "
      u"gelaten zoals het is.",
      u"No se ha escrito el archivo \"%1\": el archivo o su carpeta es de solo lectura. Se ha dejado tal "
      u"como está.",
      u"Il file \"%1\" non è stato scritto: il file o la sua cartella è di sola lettura. È stato lasciato "
      u"com'è."}},
    {data_file_not_loaded,
     {u"Le fichier «\u00a0%1\u00a0» n'a pas été chargé par le programme\u00a0: les fiches ne sont pas "
      u"écrites par-dessus, il reste tel quel. Choisissez un nouveau fichier pour les fiches.",
      u"The file \"%1\" was not loaded by the program: the records are not written over it, and it stays "
      u"as it is. Choose a new file for the records.",
      u"Die Datei „%1“ wurde vom Programm nicht geladen: Die Einträge werden nicht darüber geschrieben, sie "
      u"bleibt, wie sie ist. Wählen Sie eine neue Datei für die Einträge.",
      u"Het bestand \"%1\" is niet door het programma geladen: de fiches worden er niet overheen "
      u"geschreven en het blijft zoals het is. Kies een nieuw bestand voor de fiches.",
      u"El programa no ha cargado el archivo \"%1\": las fichas no se escriben encima y el archivo queda "
      u"como está. Elija un archivo nuevo para las fichas.",
      u"Il file \"%1\" non è stato caricato dal programma: le schede non vengono scritte sopra e il file "
      u"resta com'è. Scegliete un nuovo file per le schede."}},
    {data_file_changed,
     {u"Le fichier «\u00a0%1\u00a0» a changé sur le disque depuis son chargement ou le dernier "
      u"enregistrement (peut-être par un autre programme).\nOui\u00a0: le remplacer par les fiches du "
      u"programme. Non\u00a0: enregistrer les fiches dans un nouveau fichier. Annuler\u00a0: ne rien "
      u"enregistrer.",
      u"The file \"%1\" has changed on disk since it was loaded or last saved (perhaps by another "
      u"program).\nYes: replace it with the program's records. No: save the records in a new file. Cancel: "
      u"save nothing.",
      u"Die Datei „%1“ wurde seit dem Laden oder dem letzten Speichern auf dem Datenträger geändert "
      u"(vielleicht von einem anderen Programm).\nJa: sie durch die Einträge des Programms ersetzen. Nein: "
      u"die Einträge in einer neuen Datei speichern. Abbrechen: nichts speichern.",
      u"Het bestand \"%1\" is op de schijf gewijzigd sinds het geladen of laatst opgeslagen werd "
      u"(misschien door een ander programma).\nJa: het vervangen door de fiches van het programma. Nee: de "
      u"fiches in een nieuw bestand opslaan. Annuleren: niets opslaan.",
      u"El archivo \"%1\" ha cambiado en el disco desde que se cargó o se guardó por última vez (quizá "
      u"otro programa).\nSí: reemplazarlo por las fichas del programa. No: guardar las fichas en un "
      u"archivo nuevo. Cancelar: no guardar nada.",
      u"Il file \"%1\" è cambiato sul disco da quando è stato caricato o salvato l'ultima volta (forse da "
      u"un altro programma).\nSì: sostituirlo con le schede del programma. No: salvare le schede in un "
      u"nuovo file. Annulla: non salvare nulla."}},
    {iks_too_few_lines,
     {u"Le fichier «\u00a0%1\u00a0» n'est pas un fichier IKS\u00a0: il contient moins de quatre lignes.",
      u"The file \"%1\" is not an IKS file: it holds fewer than four lines.",
      u"Die Datei „%1“ ist keine IKS-Datei: sie enthält weniger als vier Zeilen.",
      u"Het bestand \"%1\" is geen IKS-bestand: het bevat minder dan vier regels.",
      u"El archivo \"%1\" no es un archivo IKS: contiene menos de cuatro líneas.",
      u"Il file \"%1\" non è un file IKS: contiene meno di quattro righe."}},
    {iks_line_unsplittable,
     {u"Le fichier «\u00a0%1\u00a0» n'est pas un fichier IKS\u00a0: la ligne %2 n'a pas l'espace et les huit "
      u"tabulations d'une mesure.",
      u"The file \"%1\" is not an IKS file: line %2 lacks the blank and the eight tabs of a measurement.",
      u"Die Datei „%1“ ist keine IKS-Datei: Zeile %2 fehlen das Leerzeichen und die acht Tabulatoren einer "
      u"Messung.",
      u"Het bestand \"%1\" is geen IKS-bestand: regel %2 mist de spatie en de acht tabs van een meting.",
      u"El archivo \"%1\" no es un archivo IKS: a la línea %2 le faltan el espacio y los ocho tabuladores de "
      u"una medida.",
      u"Il file \"%1\" non è un file IKS: alla riga %2 mancano lo spazio e le otto tabulazioni di una "
      u"misura."}},
    {iks_data_no_titles,
     {u"Le fichier «\u00a0%1\u00a0» n'est pas un fichier de données IKS\u00a0: il n'a pas de ligne de "
      u"titres.",
      u"The file \"%1\" is not an IKS data file: it has no title line.",
      u"Die Datei „%1“ ist keine IKS-Datendatei: sie hat keine Titelzeile.",
      u"Het bestand \"%1\" is geen IKS-gegevensbestand: het heeft geen titelregel.",
      u"El archivo \"%1\" no es un archivo de datos IKS: no tiene línea de títulos.",
      u"Il file \"%1\" non è un file di dati IKS: non ha una riga di titoli."}},
    {iks_data_row_short,
     {u"Le fichier «\u00a0%1\u00a0» n'est pas un fichier de données IKS\u00a0: la ligne %2 a moins de dix "
      u"tabulations.",
      u"The file \"%1\" is not an IKS data file: line %2 has fewer than ten tabs.",
      u"Die Datei „%1“ ist keine IKS-Datendatei: Zeile %2 hat weniger als zehn Tabulatoren.",
      u"Het bestand \"%1\" is geen IKS-gegevensbestand: regel %2 heeft minder dan tien tabs.",
      u"El archivo \"%1\" no es un archivo de datos IKS: la línea %2 tiene menos de diez tabuladores.",
      u"Il file \"%1\" non è un file di dati IKS: la riga %2 ha meno di dieci tabulazioni."}},
    {iks_data_count_above,
     {u"Le fichier «\u00a0%1\u00a0» annonce %2 mesures mais n'en contient que %3\u00a0: celles-ci ont été "
      u"chargées.",
      u"The file \"%1\" announces %2 measurements but holds only %3: these were loaded.",
      u"Die Datei „%1“ kündigt %2 Messungen an, enthält aber nur %3: diese wurden geladen.",
      u"Het bestand \"%1\" kondigt %2 metingen aan maar bevat er slechts %3: die zijn geladen.",
      u"El archivo \"%1\" anuncia %2 medidas pero solo contiene %3: se han cargado estas.",
      u"Il file \"%1\" annuncia %2 misure ma ne contiene solo %3: sono state caricate queste."}},
    {iks_export_all_ponds,
     {u"Choisissez d'abord le bassin de l'analyse dans la fenêtre principale.",
      u"First choose the analysis's pond in the main window.",
      u"Wählen Sie zuerst im Hauptfenster den Teich der Analyse.",
      u"Kies eerst in het hoofdvenster de vijver van de analyse.",
      u"Elija primero el estanque del análisis en la ventana principal.",
      u"Scegliere prima lo stagno dell'analisi nella finestra principale."}},
    {iks_export_edit_under_way,
     {u"Une fiche est en cours de saisie dans la fenêtre principale\u00a0: terminez-la d'abord.",
      u"A record is being edited in the main window: finish it first.",
      u"Im Hauptfenster wird ein Eintrag bearbeitet: beenden Sie ihn zuerst.",
      u"In het hoofdvenster wordt een fiche bewerkt: rond die eerst af.",
      u"Se está editando una ficha en la ventana principal: termínela primero.",
      u"Una scheda è in corso di modifica nella finestra principale: terminarla prima."}},
    {iks_export_unreadable,
     {u"La date «\u00a0%1\u00a0» ou l'heure «\u00a0%2\u00a0» de cette mesure ne peut pas être lue.",
      u"The date \"%1\" or the time \"%2\" of this measurement cannot be read.",
      u"Das Datum „%1“ oder die Uhrzeit „%2“ dieser Messung kann nicht gelesen werden.",
      u"De datum \"%1\" of het tijdstip \"%2\" van deze meting kan niet worden gelezen.",
      u"No se puede leer la fecha \"%1\" o la hora \"%2\" de esta medida.",
      u"Impossibile leggere la data \"%1\" o l'ora \"%2\" di questa misura."}},
    {iks_export_no_row,
     {u"Cliquez d'abord sur la mesure à exporter.", u"First click the measurement to export.",
      u"Klicken Sie zuerst auf die zu exportierende Messung.",
      u"Klik eerst op de meting die u wilt exporteren.",
      u"Haga clic primero en la medida que desea exportar.", u"Fare clic prima sulla misura da esportare."}},
    {replace_file,
     {u"Le fichier «\u00a0%1\u00a0» existe déjà. Voulez-vous le remplacer\u00a0?",
      u"The file \"%1\" already exists. Do you want to replace it?",
      u"Die Datei „%1“ existiert bereits. Möchten Sie sie ersetzen?",
      u"Het bestand \"%1\" bestaat al. Wilt u het vervangen?",
      u"El archivo \"%1\" ya existe. ¿Desea reemplazarlo?", u"Il file \"%1\" esiste già. Sostituirlo?"}},
    {export_name_refused,
     {u"Le nom «\u00a0%1\u00a0» ne peut pas nommer le dossier d'exportation\u00a0: il doit être un seul nom, "
      u"sans «\u00a0/\u00a0», ni «\u00a0.\u00a0» ni «\u00a0..\u00a0», sans caractère de contrôle. Rien n'a "
      u"été exporté.",
      u"The name \"%1\" cannot name the export folder: it must be one name, without \"/\", not \".\" or "
      u"\"..\", and without control characters. Nothing was exported.",
      u"Der Name „%1“ kann den Exportordner nicht benennen: Er muss ein einzelner Name sein, ohne „/“, nicht "
      u"„.“ oder „..“ und ohne Steuerzeichen. Es wurde nichts exportiert.",
      u"De naam \"%1\" kan de exportmap niet benoemen: het moet één naam zijn, zonder \"/\", niet \".\" of "
      u"\"..\" en zonder stuurtekens. Er is niets geëxporteerd.",
      u"El nombre \"%1\" no puede nombrar la carpeta de exportación: debe ser un solo nombre, sin \"/\", "
      u"distinto de \".\" y \"..\" y sin caracteres de control. No se ha exportado nada.",
      u"Il nome \"%1\" non può denominare la cartella di esportazione: deve essere un solo nome, senza "
      u"\"/\", "
      u"diverso da \".\" e \"..\" e senza caratteri di controllo. Non è stato esportato nulla."}},
    {export_target_missing,
     {u"Le dossier «\u00a0%1\u00a0» n'existe pas. Rien n'a été exporté.",
      u"The folder \"%1\" does not exist. Nothing was exported.",
      u"Der Ordner „%1“ existiert nicht. Es wurde nichts exportiert.",
      u"De map \"%1\" bestaat niet. Er is niets geëxporteerd.",
      u"La carpeta \"%1\" no existe. No se ha exportado nada.",
      u"La cartella \"%1\" non esiste. Non è stato esportato nulla."}},
    {export_folder_not_made,
     {u"Le dossier «\u00a0%1\u00a0» n'a pas pu être créé. Rien n'a été exporté.",
      u"The folder \"%1\" could not be created. Nothing was exported.",
      u"Der Ordner „%1“ konnte nicht angelegt werden. Es wurde nichts exportiert.",
      u"De map \"%1\" kon niet worden aangemaakt. Er is niets geëxporteerd.",
      u"No se ha podido crear la carpeta \"%1\". No se ha exportado nada.",
      u"Impossibile creare la cartella \"%1\". Non è stato esportato nulla."}},
    {export_photo_not_copied,
     {u"La photo «\u00a0%1\u00a0» n'a pas pu être copiée\u00a0: %2. L'exportation a été arrêtée.",
      u"The photo \"%1\" could not be copied: %2. The export was stopped.",
      u"Das Foto „%1“ konnte nicht kopiert werden: %2. Der Export wurde abgebrochen.",
      u"De foto \"%1\" kon niet worden gekopieerd: %2. De export is gestopt.",
      u"No se ha podido copiar la foto \"%1\": %2. La exportación se ha detenido.",
      u"Impossibile copiare la foto \"%1\": %2. L'esportazione è stata interrotta."}},
    {export_photos_missing,
     {u"%1 photo(s) introuvable(s) n'ont pas été copiées\u00a0; les fiches les gardent dans le fichier "
      u"d'exportation\u00a0:\n%2",
      u"%1 photo(s) could not be found and were not copied; the records keep them in the export file:\n%2",
      u"%1 Foto(s) wurden nicht gefunden und nicht kopiert; die Einträge behalten sie in der "
      u"Exportdatei:\n%2",
      u"%1 foto('s) niet gevonden en niet gekopieerd; de fiches behouden ze in het exportbestand:\n%2",
      u"%1 foto(s) no encontradas y no copiadas; las fichas las conservan en el archivo de exportación:\n%2",
      u"%1 foto non trovate e non copiate; le schede le conservano nel file di esportazione:\n%2"}},
    {mail_not_started,
     {u"Le programme de messagerie «\u00a0%1\u00a0» n'a pas pu être lancé\u00a0: %2",
      u"The mail program \"%1\" could not be started: %2",
      u"Das E-Mail-Programm „%1“ konnte nicht gestartet werden: %2",
      u"Het e-mailprogramma \"%1\" kon niet worden gestart: %2",
      u"No se ha podido iniciar el programa de correo \"%1\": %2",
      u"Impossibile avviare il programma di posta \"%1\": %2"}},
    {mail_address_refused,
     {u"«\u00a0%1\u00a0» n'est pas une simple adresse de courriel\u00a0: aucun message n'a été préparé.",
      u"\"%1\" is not a plain mail address: no mail was prepared.",
      u"„%1“ ist keine einfache E-Mail-Adresse: Es wurde keine Nachricht vorbereitet.",
      u"\"%1\" is geen gewoon e-mailadres: er is geen bericht voorbereid.",
      u"\"%1\" no es una dirección de correo simple: no se ha preparado ningún mensaje.",
      u"\"%1\" non è un semplice indirizzo di posta: nessun messaggio è stato preparato."}},
    {print_failed,
     {u"L'impression sur «\u00a0%1\u00a0» a échoué.", u"Printing on \"%1\" failed.",
      u"Das Drucken auf „%1“ ist fehlgeschlagen.", u"Afdrukken op \"%1\" is mislukt.",
      u"La impresión en \"%1\" ha fallado.", u"La stampa su \"%1\" non è riuscita."}},
    {module_missing,
     {u"Le module «\u00a0%1\u00a0» n'a pas pu être chargé\u00a0: %2",
      u"The module \"%1\" could not be loaded: %2", u"Das Modul „%1“ konnte nicht geladen werden: %2",
      u"De module \"%1\" kon niet worden geladen: %2", u"No se ha podido cargar el módulo \"%1\": %2",
      u"Impossibile caricare il modulo \"%1\": %2"}},
    {chat_in_browser,
     {u"Le chat s'ouvre dans votre navigateur\u00a0: l'affichage des pages web n'est pas installé.",
      u"The chat opens in your browser: the web page viewer is not installed.",
      u"Der Chat öffnet sich in Ihrem Browser: die Anzeige von Webseiten ist nicht installiert.",
      u"De chat opent in uw browser: de weergave van webpagina's is niet geïnstalleerd.",
      u"El chat se abre en su navegador: el visor de páginas web no está instalado.",
      u"La chat si apre nel browser: la visualizzazione delle pagine web non è installata."}},
    {community_no_accounts,
     {u"Aucun compte Zuvela Hof n'est configuré sur cet ordinateur\u00a0: la connexion est impossible. "
      u"L'administrateur les définit dans le menu administrateur.",
      u"No Zuvela Hof accounts are set up on this computer: nobody can log in. "
      u"The administrator sets them in the administrator menu.",
      u"Auf diesem Computer sind keine Zuvela-Hof-Konten eingerichtet: niemand kann sich anmelden. "
      u"Der Administrator legt sie im Administratormenü fest.",
      u"Er zijn op deze computer geen Zuvela Hof-accounts ingesteld: niemand kan inloggen. "
      u"De beheerder stelt ze in via het beheerdersmenu.",
      u"No hay cuentas de Zuvela Hof configuradas en este ordenador: nadie puede iniciar sesión. "
      u"El administrador las define en el menú de administrador.",
      u"Nessun account Zuvela Hof è configurato su questo computer: nessuno può accedere. "
      u"L'amministratore li imposta nel menu amministratore."}},
    {community_photo_marks_not_stored,
     {u"Les marques de cette photo n'ont pas pu être enregistrées\u00a0: sa liste de photos est illisible.",
      u"The marks of this picture could not be stored: its photo list cannot be read.",
      u"Die Markierungen dieses Bildes konnten nicht gespeichert werden: seine Fotoliste ist unlesbar.",
      u"De markeringen van deze foto konden niet worden opgeslagen: de fotolijst is onleesbaar.",
      u"No se han podido guardar las marcas de esta foto: su lista de fotos no se puede leer.",
      u"Non è stato possibile salvare i contrassegni di questa foto: il suo elenco di foto è illeggibile."}},
    {community_accounts_saved,
     {u"Les comptes Zuvela Hof sont enregistrés dans «\u00a0%1\u00a0».",
      u"The Zuvela Hof accounts are stored in \"%1\".", u"Die Zuvela-Hof-Konten sind in „%1“ gespeichert.",
      u"De Zuvela Hof-accounts zijn opgeslagen in \"%1\".",
      u"Las cuentas de Zuvela Hof se han guardado en \"%1\".",
      u"Gli account Zuvela Hof sono salvati in \"%1\"."}},
    {community_accounts_not_saved,
     {u"Les comptes Zuvela Hof n'ont pas pu être enregistrés dans «\u00a0%1\u00a0».",
      u"The Zuvela Hof accounts could not be stored in \"%1\".",
      u"Die Zuvela-Hof-Konten konnten nicht in „%1“ gespeichert werden.",
      u"De Zuvela Hof-accounts konden niet worden opgeslagen in \"%1\".",
      u"No se han podido guardar las cuentas de Zuvela Hof en \"%1\".",
      u"Impossibile salvare gli account Zuvela Hof in \"%1\"."}},
    {chat_not_in_panel,
     {u"Le chat ne peut pas s'afficher ici\u00a0: l'affichage des pages web n'est pas installé. Le menu du "
      u"chat l'ouvre dans votre navigateur.",
      u"The chat cannot be shown here: the web page viewer is not installed. The chat menu opens it in your "
      u"browser.",
      u"Der Chat kann hier nicht angezeigt werden: die Anzeige von Webseiten ist nicht installiert. Das "
      u"Chat-Menü öffnet ihn in Ihrem Browser.",
      u"De chat kan hier niet worden getoond: de weergave van webpagina's is niet geïnstalleerd. Het "
      u"chatmenu opent hem in uw browser.",
      u"El chat no se puede mostrar aquí: el visor de páginas web no está instalado. El menú del chat lo "
      u"abre en su navegador.",
      u"La chat non può essere mostrata qui: la visualizzazione delle pagine web non è installata. Il menu "
      u"della chat la apre nel browser."}},
    {export_disk_full,
     {u"Le fichier «\u00a0%1\u00a0» n'a pas pu être écrit\u00a0: le disque est plein.",
      u"The file \"%1\" could not be written: the disk is full.",
      u"Die Datei „%1“ konnte nicht geschrieben werden: Der Datenträger ist voll.",
      u"Het bestand \"%1\" kon niet worden geschreven: de schijf is vol.",
      u"No se ha podido escribir el archivo \"%1\": el disco está lleno.",
      u"Impossibile scrivere il file \"%1\": il disco è pieno."}},
    {export_removed,
     {u"L'exportation n'a pas été faite\u00a0: le dossier «\u00a0%1\u00a0» qu'elle avait commencé a été "
      u"supprimé. Le même nom pourra servir de nouveau une fois la cause réglée.",
      u"The export was not made: the folder \"%1\" it had begun was removed. The same name can be used "
      u"again once the cause is put right.",
      u"Der Export wurde nicht erstellt: Der begonnene Ordner „%1“ wurde entfernt. Derselbe Name kann "
      u"wieder verwendet werden, sobald die Ursache behoben ist.",
      u"De export is niet gemaakt: de begonnen map \"%1\" is verwijderd. Dezelfde naam kan opnieuw worden "
      u"gebruikt zodra de oorzaak is verholpen.",
      u"La exportación no se ha realizado: se ha eliminado la carpeta \"%1\" que había empezado. El mismo "
      u"nombre podrá usarse de nuevo una vez resuelta la causa.",
      u"L'esportazione non è stata eseguita: la cartella \"%1\" che aveva iniziato è stata eliminata. Lo "
      u"stesso nome potrà essere usato di nuovo una volta risolta la causa."}},
    {mail_no_program,
     {u"Aucun programme de messagerie n'est configuré sur cet ordinateur\u00a0: le message n'a pas pu être "
      u"préparé. Choisissez un programme de messagerie pour les liens de courriel dans les réglages du "
      u"bureau, "
      u"puis recommencez.",
      u"No mail program is set up on this computer: the mail could not be prepared. Choose a mail program "
      u"for mail links in the desktop's settings, then try again.",
      u"Auf diesem Computer ist kein E-Mail-Programm eingerichtet: Die Nachricht konnte nicht vorbereitet "
      u"werden. Wählen Sie in den Einstellungen der Arbeitsumgebung ein E-Mail-Programm für E-Mail-Links und "
      u"versuchen Sie es erneut.",
      u"Er is op deze computer geen e-mailprogramma ingesteld: het bericht kon niet worden voorbereid. Kies "
      u"in de instellingen van het bureaublad een e-mailprogramma voor e-mailkoppelingen en probeer het "
      u"opnieuw.",
      u"No hay ningún programa de correo configurado en este ordenador: no se ha podido preparar el mensaje. "
      u"Elija un programa de correo para los enlaces de correo en la configuración del escritorio y vuelva a "
      u"intentarlo.",
      u"Nessun programma di posta è configurato su questo computer: il messaggio non è stato preparato. "
      u"Scegliere un programma di posta per i collegamenti e-mail nelle impostazioni del desktop, poi "
      u"riprovare."}},
    {mail_failed,
     {u"Le message n'a pas pu être remis au programme de messagerie\u00a0: «\u00a0%1\u00a0» s'est terminé "
      u"avec le code %2.",
      u"The mail could not be handed to the mail program: \"%1\" ended with status %2.",
      u"Die Nachricht konnte nicht an das E-Mail-Programm übergeben werden: „%1“ endete mit dem Status %2.",
      u"Het bericht kon niet aan het e-mailprogramma worden doorgegeven: \"%1\" eindigde met status %2.",
      u"No se ha podido entregar el mensaje al programa de correo: \"%1\" terminó con el estado %2.",
      u"Impossibile consegnare il messaggio al programma di posta: \"%1\" è terminato con lo stato %2."}},
    {file_changed_replace,
     {u"Le fichier «\u00a0%1\u00a0» a changé sur le disque depuis que le programme l'a lu (peut-être par "
      u"un autre programme).\nOui\u00a0: le remplacer par les réglages du programme. Non\u00a0: le laisser "
      u"tel quel.",
      u"The file \"%1\" has changed on disk since the program read it (perhaps by another program).\nYes: "
      u"replace it with the program's settings. No: leave it as it is.",
      u"Die Datei „%1“ wurde auf dem Datenträger geändert, seit das Programm sie gelesen hat (vielleicht "
      u"von einem anderen Programm).\nJa: sie durch die Einstellungen des Programms ersetzen. Nein: sie "
      u"lassen, wie sie ist.",
      u"Het bestand \"%1\" is op de schijf gewijzigd sinds het programma het las (misschien door een ander "
      u"programma).\nJa: het vervangen door de instellingen van het programma. Nee: het laten zoals het is.",
      u"El archivo \"%1\" ha cambiado en el disco desde que el programa lo leyó (quizá otro programa).\nSí: "
      u"reemplazarlo por los ajustes del programa. No: dejarlo como está.",
      u"Il file \"%1\" è cambiato sul disco da quando il programma l'ha letto (forse un altro programma).\n"
      u"Sì: sostituirlo con le impostazioni del programma. No: lasciarlo com'è."}},
    {file_not_read_kept,
     {u"Le fichier «\u00a0%1\u00a0» n'a pas été lu par le programme\u00a0: il n'est pas écrit par-dessus et "
      u"reste tel quel.",
      u"The file \"%1\" was not read by the program: it is not written over and stays as it is.",
      u"Die Datei „%1“ wurde vom Programm nicht gelesen: Sie wird nicht überschrieben und bleibt, wie sie "
      u"ist.",
      u"Het bestand \"%1\" is niet door het programma gelezen: het wordt niet overschreven en blijft zoals "
      u"het is.",
      u"El programa no ha leído el archivo \"%1\": no se escribe encima y queda como está.",
      u"Il file \"%1\" non è stato letto dal programma: non viene sovrascritto e resta com'è."}},
    {iks_last_line_cut,
     {u"La dernière ligne du fichier «\u00a0%1\u00a0» (ligne %2) est coupée\u00a0: elle n'a pas été "
      u"importée. Les lignes entières l'ont été.",
      u"The last line of the file \"%1\" (line %2) is cut off: it was not imported. The whole lines were.",
      u"Die letzte Zeile der Datei „%1“ (Zeile %2) ist abgeschnitten: Sie wurde nicht importiert. Die "
      u"vollständigen Zeilen wurden es.",
      u"De laatste regel van het bestand \"%1\" (regel %2) is afgebroken: hij is niet geïmporteerd. De "
      u"volledige regels wel.",
      u"La última línea del archivo \"%1\" (línea %2) está cortada: no se ha importado. Las líneas "
      u"completas sí.",
      u"L'ultima riga del file \"%1\" (riga %2) è troncata: non è stata importata. Le righe complete sì."}},
    {iks_data_count_below,
     {u"Le fichier «\u00a0%1\u00a0» annonce %2 mesures mais contient d'autres lignes après elles\u00a0: "
      u"seules celles-ci ont été chargées. Le fichier n'a pas été lu en entier.",
      u"The file \"%1\" announces %2 measurements but holds more lines after them: only these were "
      u"loaded. The file was not read whole.",
      u"Die Datei „%1“ kündigt %2 Messungen an, enthält danach aber weitere Zeilen: Nur diese wurden "
      u"geladen. Die Datei wurde nicht vollständig gelesen.",
      u"Het bestand \"%1\" kondigt %2 metingen aan maar bevat daarna nog meer regels: alleen deze zijn "
      u"geladen. Het bestand is niet volledig gelezen.",
      u"El archivo \"%1\" anuncia %2 medidas pero contiene más líneas después: solo se han cargado esas. "
      u"El archivo no se ha leído entero.",
      u"Il file \"%1\" annuncia %2 misure ma contiene altre righe dopo di esse: sono state caricate solo "
      u"queste. Il file non è stato letto per intero."}},
    {file_partly_read,
     {u"Le fichier «\u00a0%1\u00a0» n'a pas été lu en entier\u00a0: il contient des lignes que le programme "
      u"n'a pas chargées.\nOui\u00a0: le remplacer par les fiches du programme. Non\u00a0: enregistrer les "
      u"fiches dans un nouveau fichier. Annuler\u00a0: ne rien enregistrer.",
      u"The file \"%1\" was not read whole: it holds lines the program did not load.\nYes: replace it with "
      u"the program's records. No: save the records in a new file. Cancel: save nothing.",
      u"Die Datei „%1“ wurde nicht vollständig gelesen: Sie enthält Zeilen, die das Programm nicht geladen "
      u"hat.\nJa: sie durch die Einträge des Programms ersetzen. Nein: die Einträge in einer neuen Datei "
      u"speichern. Abbrechen: nichts speichern.",
      u"Het bestand \"%1\" is niet volledig gelezen: het bevat regels die het programma niet heeft "
      u"geladen.\nJa: het vervangen door de fiches van het programma. Nee: de fiches in een nieuw bestand "
      u"opslaan. Annuleren: niets opslaan.",
      u"El archivo \"%1\" no se ha leído entero: contiene líneas que el programa no ha cargado.\nSí: "
      u"reemplazarlo por las fichas del programa. No: guardar las fichas en un archivo nuevo. Cancelar: no "
      u"guardar nada.",
      u"Il file \"%1\" non è stato letto per intero: contiene righe che il programma non ha caricato.\nSì: "
      u"sostituirlo con le schede del programma. No: salvare le schede in un nuovo file. Annulla: non "
      u"salvare nulla."}},
    {iks_header_too_long,
     {u"Le fichier «\u00a0%1\u00a0» n'est pas un fichier IKS\u00a0: sa ligne de titres nomme plus de %2 "
      u"voies.",
      u"The file \"%1\" is not an IKS file: its header line names more than %2 channels.",
      u"Die Datei „%1“ ist keine IKS-Datei: Ihre Titelzeile nennt mehr als %2 Kanäle.",
      u"Het bestand \"%1\" is geen IKS-bestand: de titelregel noemt meer dan %2 kanalen.",
      u"El archivo \"%1\" no es un archivo IKS: su línea de títulos nombra más de %2 canales.",
      u"Il file \"%1\" non è un file IKS: la sua riga dei titoli nomina più di %2 canali."}},
    {admin_password_damaged,
     {u"Le fichier du mot de passe administrateur «\u00a0%1\u00a0» est endommagé\u00a0: le menu reste "
      u"fermé et le fichier n'a pas été modifié. Remettez-le en place, ou supprimez-le pour revenir au mot "
      u"de passe d'origine.",
      u"The administrator password file \"%1\" is damaged: the menu stays closed and the file was not "
      u"changed. Restore it, or remove it to go back to the original password.",
      u"Die Datei des Administratorpassworts „%1“ ist beschädigt: Das Menü bleibt geschlossen, und die "
      u"Datei wurde nicht geändert. Stellen Sie sie wieder her oder löschen Sie sie, um zum ursprünglichen "
      u"Passwort zurückzukehren.",
      u"Het bestand met het beheerderswachtwoord \"%1\" is beschadigd: het menu blijft gesloten en het "
      u"bestand is niet gewijzigd. Zet het terug, of verwijder het om naar het oorspronkelijke wachtwoord "
      u"terug te gaan.",
      u"El archivo de la contraseña de administrador \"%1\" está dañado: el menú sigue cerrado y el "
      u"archivo no se ha modificado. Restáurelo, o elimínelo para volver a la contraseña original.",
      u"Il file della password di amministratore \"%1\" è danneggiato: il menu resta chiuso e il file non "
      u"è stato modificato. Ripristinarlo, oppure eliminarlo per tornare alla password originale."}},
    {folder_in_use,
     {u"Une autre copie du programme utilise déjà le dossier «\u00a0%1\u00a0». Les deux gardent leurs "
      u"réglages dans le même fichier\u00a0: avant qu'un enregistrement remplace des réglages que l'autre "
      u"copie a enregistrés entre-temps, le programme demande.",
      u"Another copy of the program is already using the folder \"%1\". Both keep their settings in the "
      u"same file: before a save writes over settings the other copy saved meanwhile, the program asks.",
      u"Eine andere Kopie des Programms verwendet bereits den Ordner „%1“. Beide speichern ihre "
      u"Einstellungen in derselben Datei: Bevor eine Speicherung Einstellungen überschreibt, die die "
      u"andere Kopie inzwischen gespeichert hat, fragt das Programm nach.",
      u"Een andere kopie van het programma gebruikt de map \"%1\" al. Beide bewaren hun instellingen in "
      u"hetzelfde bestand: voordat een opslag instellingen overschrijft die de andere kopie intussen heeft "
      u"opgeslagen, vraagt het programma het eerst.",
      u"Otra copia del programa ya está usando la carpeta \"%1\". Las dos guardan sus ajustes en el mismo "
      u"archivo: antes de que un guardado sobrescriba ajustes que la otra copia haya guardado entretanto, el "
      u"programa lo pregunta.",
      u"Un'altra copia del programma sta già usando la cartella \"%1\". Entrambe tengono le impostazioni "
      u"nello stesso file: prima che un salvataggio sovrascriva impostazioni salvate nel frattempo "
      u"dall'altra copia, il programma lo chiede."}},
    {open_no_program,
     {u"Aucun programme n'est configuré sur cet ordinateur pour ouvrir «\u00a0%1\u00a0». Choisissez un "
      u"navigateur web (ou un programme pour ce genre de fichier) dans les réglages du bureau, puis "
      u"recommencez.",
      u"No program is set up on this computer to open \"%1\". Choose a web browser (or a program for such "
      u"files) in the desktop's settings, then try again.",
      u"Auf diesem Computer ist kein Programm eingerichtet, das „%1“ öffnet. Wählen Sie in den "
      u"Einstellungen der Arbeitsumgebung einen Webbrowser (oder ein Programm für solche Dateien) und "
      u"versuchen Sie es erneut.",
      u"Er is op deze computer geen programma ingesteld om \"%1\" te openen. Kies in de instellingen van "
      u"het bureaublad een webbrowser (of een programma voor zulke bestanden) en probeer het opnieuw.",
      u"No hay ningún programa configurado en este ordenador para abrir \"%1\". Elija un navegador web (o "
      u"un programa para ese tipo de archivos) en la configuración del escritorio y vuelva a intentarlo.",
      u"Nessun programma è configurato su questo computer per aprire \"%1\". Scegliere un browser web (o "
      u"un programma per questo tipo di file) nelle impostazioni del desktop, poi riprovare."}},
    {open_failed,
     {u"«\u00a0%1\u00a0» n'a pas pu être ouvert\u00a0: «\u00a0%2\u00a0» s'est terminé avec le code %3.",
      u"\"%1\" could not be opened: \"%2\" ended with status %3.",
      u"„%1“ konnte nicht geöffnet werden: „%2“ wurde mit dem Status %3 beendet.",
      u"\"%1\" kon niet worden geopend: \"%2\" eindigde met status %3.",
      u"No se ha podido abrir \"%1\": \"%2\" terminó con el estado %3.",
      u"Impossibile aprire \"%1\": \"%2\" è terminato con lo stato %3."}},
    {file_out_of_memory,
     {u"Le fichier «\u00a0%1\u00a0» est trop volumineux pour la mémoire dont le programme dispose\u00a0: "
      u"il n'a pas été lu, et le programme continue avec ce qu'il avait.",
      u"The file \"%1\" is too large for the memory the program may use: it was not read, and the "
      u"program goes on with what it had.",
      u"Die Datei „%1“ ist zu groß für den Speicher, den das Programm nutzen darf: Sie wurde nicht "
      u"gelesen, und das Programm arbeitet mit dem weiter, was es hatte.",
      u"Het bestand \"%1\" is te groot voor het geheugen dat het programma mag gebruiken: het is niet "
      u"gelezen, en het programma gaat verder met wat het had.",
      u"El archivo \"%1\" es demasiado grande para la memoria que puede usar el programa: no se ha "
      u"leído, y el programa sigue con lo que tenía.",
      u"Il file \"%1\" è troppo grande per la memoria che il programma può usare: non è stato letto, e "
      u"il programma continua con ciò che aveva."}},
    {data_file_changing,
     {u"Le fichier de données «\u00a0%1\u00a0» a été réécrit par un autre programme pendant chaque "
      u"lecture\u00a0: il n'a pas été chargé. Ouvrez-le de nouveau quand cet autre programme a fini.",
      u"The data file \"%1\" was written again by another program during every reading: it was not "
      u"loaded. Open it again once that program is done.",
      u"Die Datendatei „%1“ wurde während jedes Lesens von einem anderen Programm neu geschrieben: Sie "
      u"wurde nicht geladen. Öffnen Sie sie erneut, sobald dieses Programm fertig ist.",
      u"Het gegevensbestand \"%1\" werd tijdens elke leesbeurt door een ander programma opnieuw "
      u"geschreven: het is niet geladen. Open het opnieuw zodra dat programma klaar is.",
      u"El archivo de datos \"%1\" fue escrito de nuevo por otro programa durante cada lectura: no se ha "
      u"cargado. Ábralo de nuevo cuando ese programa haya terminado.",
      u"Il file di dati \"%1\" è stato riscritto da un altro programma durante ogni lettura: non è stato "
      u"caricato. Lo riapra quando quel programma avrà finito."}},
    {run_out_of_memory,
     {u"La mémoire a manqué\u00a0: ce qui était demandé n'a pas pu être terminé, et le programme continue "
      u"avec ce qu'il avait.",
      u"Memory ran short: what was asked could not be finished, and the program goes on with what it had.",
      u"Der Speicher reichte nicht aus: Das Verlangte konnte nicht abgeschlossen werden, und das Programm "
      u"arbeitet mit dem weiter, was es hatte.",
      u"Het geheugen schoot tekort: wat gevraagd werd kon niet worden afgemaakt, en het programma gaat "
      u"verder met wat het had.",
      u"Faltó memoria: lo pedido no se ha podido terminar, y el programa sigue con lo que tenía.",
      u"La memoria non è bastata: ciò che era stato chiesto non è stato portato a termine, e il programma "
      u"continua con ciò che aveva."}},
    {open_not_started,
     {u"«\u00a0%1\u00a0» n'a pas pu être ouvert\u00a0: «\u00a0%2\u00a0» n'a pas pu être lancé (il est absent "
      u"ou ne "
      u"peut pas être exécuté).",
      u"\"%1\" could not be opened: \"%2\" could not be started (it is missing or cannot be run).",
      u"„%1“ konnte nicht geöffnet werden: „%2“ konnte nicht gestartet werden (es fehlt oder kann nicht "
      u"ausgeführt werden).",
      u"\"%1\" kon niet worden geopend: \"%2\" kon niet worden gestart (het ontbreekt of kan niet worden "
      u"uitgevoerd).",
      u"No se ha podido abrir \"%1\": no se ha podido iniciar \"%2\" (falta o no se puede ejecutar).",
      u"Impossibile aprire \"%1\": impossibile avviare \"%2\" (manca o non può essere eseguito)."}},
    {open_crashed,
     {u"«\u00a0%1\u00a0» n'a pas pu être ouvert\u00a0: «\u00a0%2\u00a0» s'est arrêté brutalement.",
      u"\"%1\" could not be opened: \"%2\" crashed.",
      u"„%1“ konnte nicht geöffnet werden: „%2“ ist abgestürzt.",
      u"\"%1\" kon niet worden geopend: \"%2\" is onverwacht gestopt.",
      u"No se ha podido abrir \"%1\": \"%2\" terminó de forma inesperada.",
      u"Impossibile aprire \"%1\": \"%2\" si è interrotto in modo anomalo."}},
    {mail_launcher_not_started,
     {u"Le message n'a pas pu être remis au programme de messagerie\u00a0: «\u00a0%1\u00a0» n'a pas pu être "
      u"lancé (il est absent ou ne peut pas être exécuté).",
      u"The mail could not be handed to the mail program: \"%1\" could not be started (it is missing or "
      u"cannot be run).",
      u"Die Nachricht konnte nicht an das E-Mail-Programm übergeben werden: „%1“ konnte nicht gestartet "
      u"werden (es fehlt oder kann nicht ausgeführt werden).",
      u"Het bericht kon niet aan het e-mailprogramma worden doorgegeven: \"%1\" kon niet worden gestart "
      u"(het ontbreekt of kan niet worden uitgevoerd).",
      u"No se ha podido entregar el mensaje al programa de correo: no se ha podido iniciar \"%1\" (falta o "
      u"no se puede ejecutar).",
      u"Impossibile consegnare il messaggio al programma di posta: impossibile avviare \"%1\" (manca o non "
      u"può essere eseguito)."}},
    {mail_crashed,
     {u"Le message n'a pas pu être remis au programme de messagerie\u00a0: «\u00a0%1\u00a0» s'est arrêté "
      u"brutalement.",
      u"The mail could not be handed to the mail program: \"%1\" crashed.",
      u"Die Nachricht konnte nicht an das E-Mail-Programm übergeben werden: „%1“ ist abgestürzt.",
      u"Het bericht kon niet aan het e-mailprogramma worden doorgegeven: \"%1\" is onverwacht gestopt.",
      u"No se ha podido entregar el mensaje al programa de correo: \"%1\" terminó de forma inesperada.",
      u"Impossibile consegnare il messaggio al programma di posta: \"%1\" si è interrotto in modo "
      u"anomalo."}},
    {data_file_not_as_announced,
     {u"Le fichier de données «\u00a0%1\u00a0» n'a pas été chargé tel qu'il s'annonce\u00a0: %3, et des "
      u"fiches peuvent avoir été lues décalées.\nOui\u00a0: garder ses octets dans la copie "
      u"«\u00a0%2\u00a0», puis le remplacer par les fiches du programme. Non\u00a0: enregistrer les fiches "
      u"dans un nouveau fichier. Annuler\u00a0: ne rien enregistrer.",
      u"The data file \"%1\" was not loaded as it announces: %3, and records may have been read out of "
      u"place.\nYes: keep its bytes in the copy \"%2\", then replace it with the program's records. No: save "
      u"the records in a new file. Cancel: save nothing.",
      u"Die Datendatei „%1“ wurde nicht so geladen, wie sie es angibt: %3, und Datensätze können verschoben "
      u"gelesen worden sein.\nJa: ihre Bytes in der Kopie „%2“ aufbewahren und sie dann durch die Einträge "
      u"des Programms ersetzen. Nein: die Einträge in einer neuen Datei speichern. Abbrechen: nichts "
      u"speichern.",
      u"Het gegevensbestand \"%1\" is niet geladen zoals het aangeeft: %3, en records kunnen verschoven "
      u"gelezen zijn.\nJa: de bytes ervan bewaren in de kopie \"%2\" en het daarna vervangen door de fiches "
      u"van het programma. Nee: de fiches in een nieuw bestand opslaan. Annuleren: niets opslaan.",
      u"El archivo de datos \"%1\" no se ha cargado tal como se anuncia: %3, y algunas fichas pueden haberse "
      u"leído desplazadas.\nSí: guardar sus bytes en la copia \"%2\" y después reemplazarlo por las fichas "
      u"del programa. No: guardar las fichas en un archivo nuevo. Cancelar: no guardar nada.",
      u"Il file di dati \"%1\" non è stato caricato come dichiara: %3, e alcune schede potrebbero essere "
      u"state lette spostate.\nSì: conservare i suoi byte nella copia \"%2\", poi sostituirlo con le schede "
      u"del programma. No: salvare le schede in un nuovo file. Annulla: non salvare nulla."}},
    {as_read_copy_not_made,
     {u"La copie «\u00a0%2\u00a0» n'a pas pu être faite\u00a0: rien n'a été écrit par-dessus le fichier "
      u"de données «\u00a0%1\u00a0», et les fiches restent non enregistrées.",
      u"The copy \"%2\" could not be made: nothing was written over the data file \"%1\", and the records "
      u"stay unsaved.",
      u"Die Kopie „%2“ konnte nicht angelegt werden: Über die Datendatei „%1“ wurde nichts geschrieben, "
      u"und die Einträge bleiben ungespeichert.",
      u"De kopie \"%2\" kon niet worden gemaakt: er is niets over het gegevensbestand \"%1\" geschreven "
      u"en de fiches blijven onopgeslagen.",
      u"No se ha podido hacer la copia \"%2\": no se ha escrito nada encima del archivo de datos \"%1\" y "
      u"las fichas siguen sin guardar.",
      u"Non è stato possibile fare la copia \"%2\": non è stato scritto nulla sopra il file di dati \"%1\" "
      u"e le schede restano non salvate."}},
    {data_file_changed_not_as_announced,
     {u"Le fichier de données «\u00a0%1\u00a0» n'a pas été chargé tel qu'il s'annonce (%3, et des fiches "
      u"peuvent avoir été lues décalées), et il a changé sur le disque depuis son chargement (peut-être par "
      u"un autre programme).\nOui\u00a0: garder ses octets tels qu'ils sont maintenant dans la copie "
      u"«\u00a0%2\u00a0», puis le remplacer par les fiches du programme. Non\u00a0: enregistrer les fiches "
      u"dans un nouveau fichier. Annuler\u00a0: ne rien enregistrer.",
      u"The data file \"%1\" was not loaded as it announces (%3, and records may have been read out of "
      u"place), and it has changed on disk since it was loaded (perhaps by another program).\nYes: keep its "
      u"bytes as they are now in the copy \"%2\", then replace it with the program's records. No: save the "
      u"records in a new file. Cancel: save nothing.",
      u"Die Datendatei „%1“ wurde nicht so geladen, wie sie es angibt (%3, und Datensätze können verschoben "
      u"gelesen worden sein), und sie wurde seit dem Laden auf dem Datenträger geändert (vielleicht von "
      u"einem anderen Programm).\nJa: ihre Bytes, wie sie jetzt sind, in der Kopie „%2“ aufbewahren und sie "
      u"dann durch die Einträge des Programms ersetzen. Nein: die Einträge in einer neuen Datei speichern. "
      u"Abbrechen: nichts speichern.",
      u"Het gegevensbestand \"%1\" is niet geladen zoals het aangeeft (%3, en records kunnen verschoven "
      u"gelezen zijn), en het is op de schijf gewijzigd sinds het geladen werd (misschien door een ander "
      u"programma).\nJa: de bytes ervan zoals ze nu zijn bewaren in de kopie \"%2\" en het daarna vervangen "
      u"door de fiches van het programma. Nee: de fiches in een nieuw bestand opslaan. Annuleren: niets "
      u"opslaan.",
      u"El archivo de datos \"%1\" no se ha cargado tal como se anuncia (%3, y algunas fichas pueden haberse "
      u"leído desplazadas), y ha cambiado en el disco desde que se cargó (quizá otro programa).\nSí: guardar "
      u"sus bytes tal como están ahora en la copia \"%2\" y después reemplazarlo por las fichas del "
      u"programa. No: guardar las fichas en un archivo nuevo. Cancelar: no guardar nada.",
      u"Il file di dati \"%1\" non è stato caricato come dichiara (%3, e alcune schede potrebbero essere "
      u"state lette spostate), ed è cambiato sul disco da quando è stato caricato (forse da un altro "
      u"programma).\nSì: conservare i suoi byte così come sono ora nella copia \"%2\", poi sostituirlo con "
      u"le schede del programma. No: salvare le schede in un nuovo file. Annulla: non salvare nulla."}},
    {data_file_not_as_announced_backup,
     {u"Le fichier de données «\u00a0%1\u00a0» n'a pas été chargé tel qu'il s'annonce\u00a0: %5, et des "
      u"fiches peuvent avoir été lues décalées.\nOui\u00a0: garder ses octets dans la copie «\u00a0%2\u00a0» "
      u"et sa copie de sauvegarde «\u00a0%3\u00a0» dans «\u00a0%4\u00a0», puis les remplacer tous deux par "
      u"les fiches du programme. Non\u00a0: enregistrer les fiches dans un nouveau fichier. Annuler\u00a0: "
      u"ne rien enregistrer.",
      u"The data file \"%1\" was not loaded as it announces: %5, and records may have been read out of "
      u"place.\nYes: keep its bytes in the copy \"%2\" and its backup copy \"%3\" in \"%4\", then replace "
      u"both with the program's records. No: save the records in a new file. Cancel: save nothing.",
      u"Die Datendatei „%1“ wurde nicht so geladen, wie sie es angibt: %5, und Datensätze können verschoben "
      u"gelesen worden sein.\nJa: ihre Bytes in der Kopie „%2“ und ihre Sicherungskopie „%3“ in „%4“ "
      u"aufbewahren und dann beide durch die Einträge des Programms ersetzen. Nein: die Einträge in einer "
      u"neuen Datei speichern. Abbrechen: nichts speichern.",
      u"Het gegevensbestand \"%1\" is niet geladen zoals het aangeeft: %5, en records kunnen verschoven "
      u"gelezen zijn.\nJa: de bytes ervan bewaren in de kopie \"%2\" en de reservekopie \"%3\" in \"%4\", en "
      u"daarna beide vervangen door de fiches van het programma. Nee: de fiches in een nieuw bestand "
      u"opslaan. Annuleren: niets opslaan.",
      u"El archivo de datos \"%1\" no se ha cargado tal como se anuncia: %5, y algunas fichas pueden haberse "
      u"leído desplazadas.\nSí: guardar sus bytes en la copia \"%2\" y su copia de seguridad \"%3\" en "
      u"\"%4\", y después reemplazar ambos por las fichas del programa. No: guardar las fichas en un archivo "
      u"nuevo. Cancelar: no guardar nada.",
      u"Il file di dati \"%1\" non è stato caricato come dichiara: %5, e alcune schede potrebbero essere "
      u"state lette spostate.\nSì: conservare i suoi byte nella copia \"%2\" e la sua copia di sicurezza "
      u"\"%3\" in \"%4\", poi sostituire entrambi con le schede del programma. No: salvare le schede in un "
      u"nuovo file. Annulla: non salvare nulla."}},
    {data_file_changed_not_as_announced_backup,
     {u"Le fichier de données «\u00a0%1\u00a0» n'a pas été chargé tel qu'il s'annonce (%5, et des fiches "
      u"peuvent avoir été lues décalées), et il a changé sur le disque depuis son chargement (peut-être par "
      u"un autre programme).\nOui\u00a0: garder ses octets tels qu'ils sont maintenant dans la copie "
      u"«\u00a0%2\u00a0» et sa copie de sauvegarde «\u00a0%3\u00a0» dans «\u00a0%4\u00a0», puis les "
      u"remplacer tous deux par les fiches du programme. Non\u00a0: enregistrer les fiches dans un nouveau "
      u"fichier. Annuler\u00a0: ne rien enregistrer.",
      u"The data file \"%1\" was not loaded as it announces (%5, and records may have been read out of "
      u"place), and it has changed on disk since it was loaded (perhaps by another program).\nYes: keep its "
      u"bytes as they are now in the copy \"%2\" and its backup copy \"%3\" in \"%4\", then replace both "
      u"with the program's records. No: save the records in a new file. Cancel: save nothing.",
      u"Die Datendatei „%1“ wurde nicht so geladen, wie sie es angibt (%5, und Datensätze können verschoben "
      u"gelesen worden sein), und sie wurde seit dem Laden auf dem Datenträger geändert (vielleicht von "
      u"einem anderen Programm).\nJa: ihre Bytes, wie sie jetzt sind, in der Kopie „%2“ und ihre "
      u"Sicherungskopie „%3“ in „%4“ aufbewahren und dann beide durch die Einträge des Programms ersetzen. "
      u"Nein: die Einträge in einer neuen Datei speichern. Abbrechen: nichts speichern.",
      u"Het gegevensbestand \"%1\" is niet geladen zoals het aangeeft (%5, en records kunnen verschoven "
      u"gelezen zijn), en het is op de schijf gewijzigd sinds het geladen werd (misschien door een ander "
      u"programma).\nJa: de bytes ervan zoals ze nu zijn bewaren in de kopie \"%2\" en de reservekopie "
      u"\"%3\" in \"%4\", en daarna beide vervangen door de fiches van het programma. Nee: de fiches in een "
      u"nieuw bestand opslaan. Annuleren: niets opslaan.",
      u"El archivo de datos \"%1\" no se ha cargado tal como se anuncia (%5, y algunas fichas pueden haberse "
      u"leído desplazadas), y ha cambiado en el disco desde que se cargó (quizá otro programa).\nSí: guardar "
      u"sus bytes tal como están ahora en la copia \"%2\" y su copia de seguridad \"%3\" en \"%4\", y "
      u"después reemplazar ambos por las fichas del programa. No: guardar las fichas en un archivo nuevo. "
      u"Cancelar: no guardar nada.",
      u"Il file di dati \"%1\" non è stato caricato come dichiara (%5, e alcune schede potrebbero essere "
      u"state lette spostate), ed è cambiato sul disco da quando è stato caricato (forse da un altro "
      u"programma).\nSì: conservare i suoi byte così come sono ora nella copia \"%2\" e la sua copia di "
      u"sicurezza \"%3\" in \"%4\", poi sostituire entrambi con le schede del programma. No: salvare le "
      u"schede in un nuovo file. Annulla: non salvare nulla."}},
    {iks_partly_read_copy,
     {u"Le fichier «\u00a0%1\u00a0» n'a pas été lu en entier\u00a0: il contient des lignes de mesures que la "
      u"fenêtre n'a pas chargées.\nOui\u00a0: garder ses octets dans la copie «\u00a0%2\u00a0», puis le "
      u"remplacer par les mesures de la fenêtre. Non\u00a0: enregistrer les mesures dans un nouveau fichier. "
      u"Annuler\u00a0: ne rien enregistrer.",
      u"The file \"%1\" was not read whole: it holds measurement lines the window did not load.\nYes: keep "
      u"its bytes in the copy \"%2\", then replace it with the window's measurements. No: save the "
      u"measurements in a new file. Cancel: save nothing.",
      u"Die Datei „%1“ wurde nicht vollständig gelesen: Sie enthält Messzeilen, die das Fenster nicht "
      u"geladen "
      u"hat.\nJa: ihre Bytes in der Kopie „%2“ aufbewahren und sie dann durch die Messwerte des Fensters "
      u"ersetzen. Nein: die Messwerte in einer neuen Datei speichern. Abbrechen: nichts speichern.",
      u"Het bestand \"%1\" is niet volledig gelezen: het bevat meetregels die het venster niet heeft "
      u"geladen.\nJa: de bytes ervan bewaren in de kopie \"%2\" en het daarna vervangen door de metingen van "
      u"het venster. Nee: de metingen in een nieuw bestand opslaan. Annuleren: niets opslaan.",
      u"El archivo \"%1\" no se ha leído entero: contiene líneas de medidas que la ventana no ha cargado.\n"
      u"Sí: guardar sus bytes en la copia \"%2\" y después reemplazarlo por las medidas de la ventana. No: "
      u"guardar las medidas en un archivo nuevo. Cancelar: no guardar nada.",
      u"Il file \"%1\" non è stato letto per intero: contiene righe di misure che la finestra non ha "
      u"caricato.\nSì: conservare i suoi byte nella copia \"%2\", poi sostituirlo con le misure della "
      u"finestra. No: salvare le misure in un nuovo file. Annulla: non salvare nulla."}},
    {iks_changed_partly_read_copy,
     {u"Le fichier «\u00a0%1\u00a0» n'a pas été lu en entier (il contenait des lignes de mesures que la "
      u"fenêtre n'a pas chargées), et il a changé sur le disque depuis sa lecture (peut-être par un autre "
      u"programme).\nOui\u00a0: garder ses octets tels qu'ils sont maintenant dans la copie "
      u"«\u00a0%2\u00a0», "
      u"puis le remplacer par les mesures de la fenêtre. Non\u00a0: enregistrer les mesures dans un nouveau "
      u"fichier. Annuler\u00a0: ne rien enregistrer.",
      u"The file \"%1\" was not read whole (it held measurement lines the window did not load), and it has "
      u"changed on disk since it was read (perhaps by another program).\nYes: keep its bytes as they are now "
      u"in the copy \"%2\", then replace it with the window's measurements. No: save the measurements in a "
      u"new file. Cancel: save nothing.",
      u"Die Datei „%1“ wurde nicht vollständig gelesen (sie enthielt Messzeilen, die das Fenster nicht "
      u"geladen "
      u"hat), und sie wurde seit dem Lesen auf dem Datenträger geändert (vielleicht von einem anderen "
      u"Programm).\nJa: ihre Bytes, wie sie jetzt sind, in der Kopie „%2“ aufbewahren und sie dann durch die "
      u"Messwerte des Fensters ersetzen. Nein: die Messwerte in einer neuen Datei speichern. Abbrechen: "
      u"nichts "
      u"speichern.",
      u"Het bestand \"%1\" is niet volledig gelezen (het bevatte meetregels die het venster niet heeft "
      u"geladen), en het is op de schijf gewijzigd sinds het gelezen werd (misschien door een ander "
      u"programma).\nJa: de bytes ervan zoals ze nu zijn bewaren in de kopie \"%2\" en het daarna vervangen "
      u"door de metingen van het venster. Nee: de metingen in een nieuw bestand opslaan. Annuleren: niets "
      u"opslaan.",
      u"El archivo \"%1\" no se ha leído entero (contenía líneas de medidas que la ventana no ha cargado), y "
      u"ha cambiado en el disco desde que se leyó (quizá otro programa).\nSí: guardar sus bytes tal como "
      u"están ahora en la copia \"%2\" y después reemplazarlo por las medidas de la ventana. No: guardar las "
      u"medidas en un archivo nuevo. Cancelar: no guardar nada.",
      u"Il file \"%1\" non è stato letto per intero (conteneva righe di misure che la finestra non ha "
      u"caricato), ed è cambiato sul disco da quando è stato letto (forse da un altro programma).\nSì: "
      u"conservare i suoi byte così come sono ora nella copia \"%2\", poi sostituirlo con le misure della "
      u"finestra. No: salvare le misure in un nuovo file. Annulla: non salvare nulla."}},
    {iks_copy_not_made,
     {u"La copie «\u00a0%2\u00a0» n'a pas pu être faite\u00a0: rien n'a été écrit par-dessus le fichier "
      u"«\u00a0%1\u00a0», et les mesures restent non enregistrées.",
      u"The copy \"%2\" could not be made: nothing was written over the file \"%1\", and the measurements "
      u"stay unsaved.",
      u"Die Kopie „%2“ konnte nicht angelegt werden: Über die Datei „%1“ wurde nichts geschrieben, und die "
      u"Messwerte bleiben ungespeichert.",
      u"De kopie \"%2\" kon niet worden gemaakt: er is niets over het bestand \"%1\" geschreven en de "
      u"metingen blijven onopgeslagen.",
      u"No se ha podido hacer la copia \"%2\": no se ha escrito nada encima del archivo \"%1\" y las medidas "
      u"siguen sin guardar.",
      u"Non è stato possibile fare la copia \"%2\": non è stato scritto nulla sopra il file \"%1\" e le "
      u"misure restano non salvate."}},
    {data_file_stray_line_ends,
     {u"Le fichier de données «\u00a0%1\u00a0» contient des fins de ligne qu'aucun programme n'écrit\u00a0: "
      u"%2. Des fiches peuvent avoir été lues décalées. Il a été chargé tel quel, et il ne sera remplacé "
      u"qu'après une question.",
      u"The data file \"%1\" holds line ends no program writes: %2. Records may have been read out of place. "
      u"It was loaded as it stands, and it will be written over only after a question.",
      u"Die Datendatei „%1“ enthält Zeilenenden, die kein Programm schreibt: %2. Datensätze können "
      u"verschoben gelesen worden sein. Sie wurde so geladen, wie sie ist, und wird erst nach einer "
      u"Rückfrage überschrieben.",
      u"Het gegevensbestand \"%1\" bevat regeleinden die geen programma schrijft: %2. Records kunnen "
      u"verschoven gelezen zijn. Het is geladen zoals het is en wordt pas na een vraag overschreven.",
      u"El archivo de datos \"%1\" contiene finales de línea que ningún programa escribe: %2. Algunas fichas "
      u"pueden haberse leído desplazadas. Se ha cargado tal como está, y solo se sobrescribirá después de "
      u"una pregunta.",
      u"Il file di dati \"%1\" contiene fini riga che nessun programma scrive: %2. Alcune schede potrebbero "
      u"essere state lette spostate. È stato caricato così com'è, e verrà sovrascritto solo dopo una "
      u"domanda."}},
    {data_file_found_count,
     {u"sa ligne de compte et ses lignes de fiches ne concordent pas",
      u"its count line and its record lines disagree",
      u"ihre Anzahlzeile und ihre Datensatzzeilen stimmen nicht überein",
      u"de telregel en de recordregels komen niet overeen",
      u"su línea de recuento y sus líneas de fichas no coinciden",
      u"la sua riga del conteggio e le sue righe delle schede non corrispondono"}},
    {data_file_found_mixed_ends,
     {u"certaines de ses lignes finissent par un CR sans son LF, alors que les autres finissent par CR LF",
      u"some of its lines end with a CR without its LF while the others end with CR LF",
      u"einige ihrer Zeilen enden mit einem CR ohne sein LF, während die übrigen mit CR LF enden",
      u"sommige regels eindigen op een CR zonder zijn LF, terwijl de andere op CR LF eindigen",
      u"algunas de sus líneas terminan con un CR sin su LF, mientras que las demás terminan con CR LF",
      u"alcune sue righe finiscono con un CR senza il suo LF, mentre le altre finiscono con CR LF"}},
    {data_file_found_empty_lines,
     {u"des lignes vides suivent ses %1 fiches", u"empty lines follow its %1 records",
      u"auf ihre %1 Datensätze folgen leere Zeilen", u"na de %1 records volgen lege regels",
      u"siguen líneas vacías después de sus %1 fichas", u"dopo le sue %1 schede seguono righe vuote"}},
    {data_file_found_mixed_ends_and_empty_lines,
     {u"certaines de ses lignes finissent par un CR sans son LF, alors que les autres finissent par CR LF, "
      u"et des lignes vides suivent ses %1 fiches",
      u"some of its lines end with a CR without its LF while the others end with CR LF, and empty lines "
      u"follow its %1 records",
      u"einige ihrer Zeilen enden mit einem CR ohne sein LF, während die übrigen mit CR LF enden, und auf "
      u"ihre %1 Datensätze folgen leere Zeilen",
      u"sommige regels eindigen op een CR zonder zijn LF, terwijl de andere op CR LF eindigen, en na de %1 "
      u"records volgen lege regels",
      u"algunas de sus líneas terminan con un CR sin su LF, mientras que las demás terminan con CR LF, y "
      u"siguen líneas vacías después de sus %1 fichas",
      u"alcune sue righe finiscono con un CR senza il suo LF, mentre le altre finiscono con CR LF, e dopo le "
      u"sue %1 schede seguono righe vuote"}},
    {records_kept_at_end,
     {u"Quand le système a fermé le programme la dernière fois, les fiches qui ne pouvaient pas être "
      u"enregistrées dans leur fichier de données ont été gardées dans le fichier «\u00a0%1\u00a0». Il est "
      u"resté à sa place\u00a0: ouvrez-le pour retrouver ces fiches.",
      u"When the system last ended the program, the records that could not be saved in their data file were "
      u"kept in the file \"%1\". It has been left where it is: open it to find those records.",
      u"Als das System das Programm zuletzt beendet hat, wurden die Datensätze, die nicht in ihrer "
      u"Datendatei gespeichert werden konnten, in der Datei „%1“ aufbewahrt. Sie bleibt, wo sie ist: "
      u"Öffnen Sie sie, um diese Datensätze wiederzufinden.",
      u"Toen het systeem het programma de laatste keer beëindigde, zijn de records die niet in hun "
      u"gegevensbestand konden worden opgeslagen bewaard in het bestand \"%1\". Het staat nog op zijn "
      u"plaats: open het om die records terug te vinden.",
      u"La última vez que el sistema cerró el programa, las fichas que no se podían guardar en su archivo de "
      u"datos se conservaron en el archivo \"%1\". Se ha dejado donde está: ábralo para recuperar esas "
      u"fichas.",
      u"L'ultima volta che il sistema ha chiuso il programma, le schede che non si potevano salvare nel loro "
      u"file di dati sono state conservate nel file \"%1\". È stato lasciato dov'è: aprilo per ritrovare "
      u"quelle schede."}},
    {measurements_kept_at_end,
     {u"Quand le système a fermé le programme la dernière fois, les mesures acceptées de la fenêtre IKS qui "
      u"ne pouvaient pas être enregistrées dans leur fichier ont été gardées dans le fichier "
      u"«\u00a0%1\u00a0». "
      u"Il est resté à sa place\u00a0: ouvrez-le dans la fenêtre IKS pour retrouver ces mesures.",
      u"When the system last ended the program, the accepted measurements of the IKS window that could not "
      u"be saved in their file were kept in the file \"%1\". It has been left where it is: open it in the "
      u"IKS window to find those measurements.",
      u"Als das System das Programm zuletzt beendet hat, wurden die übernommenen Messungen des IKS-Fensters, "
      u"die nicht in ihrer Datei gespeichert werden konnten, in der Datei „%1“ aufbewahrt. Sie bleibt, wo "
      u"sie ist: Öffnen Sie sie im IKS-Fenster, um diese Messungen wiederzufinden.",
      u"Toen het systeem het programma de laatste keer beëindigde, zijn de geaccepteerde metingen van het "
      u"IKS-venster die niet in hun bestand konden worden opgeslagen bewaard in het bestand \"%1\". Het "
      u"staat nog op zijn plaats: open het in het IKS-venster om die metingen terug te vinden.",
      u"La última vez que el sistema cerró el programa, las mediciones aceptadas de la ventana IKS que no "
      u"se podían guardar en su archivo se conservaron en el archivo \"%1\". Se ha dejado donde está: "
      u"ábralo en la ventana IKS para recuperar esas mediciones.",
      u"L'ultima volta che il sistema ha chiuso il programma, le misure accettate della finestra IKS che non "
      u"si potevano salvare nel loro file sono state conservate nel file \"%1\". È stato lasciato dov'è: "
      u"aprilo nella finestra IKS per ritrovare quelle misure."}},
    {field_not_a_number,
     {u"Le champ «\u00a0%1\u00a0» contient «\u00a0%2\u00a0», qui ne se lit pas comme un seul nombre. "
      u"Tapez un nombre, avec une virgule ou un point avant les décimales, sans séparateur de milliers et "
      u"avec au plus 15 chiffres avant les décimales (par exemple 1234,5). Rien n'a été enregistré.",
      u"The field \"%1\" holds \"%2\", which does not read as one number. Type a number, with a point or "
      u"a comma before its decimals, no thousands separator and at most 15 digits before the decimals "
      u"(for example 1234.5). Nothing was stored.",
      u"Das Feld „%1“ enthält „%2“, das sich nicht als eine Zahl lesen lässt. Geben Sie eine Zahl ein, mit "
      u"einem Komma oder einem Punkt vor den Nachkommastellen, ohne Tausendertrennzeichen und mit höchstens "
      u"15 Ziffern vor dem Komma (zum Beispiel 1234,5). Es wurde nichts gespeichert.",
      u"Het veld \"%1\" bevat \"%2\", dat niet als één getal te lezen is. Typ een getal, met een komma "
      u"of een punt voor de decimalen, zonder scheidingsteken voor duizendtallen en met hoogstens 15 cijfers "
      u"voor de decimalen (bijvoorbeeld 1234,5). Er is niets opgeslagen.",
      u"El campo \"%1\" contiene \"%2\", que no se lee como un solo número. Escriba un número, con una "
      u"coma o un punto antes de los decimales, sin separador de miles y con 15 cifras como máximo antes "
      u"de los decimales (por ejemplo 1234,5). No se ha guardado nada.",
      u"Il campo \"%1\" contiene \"%2\", che non si legge come un solo numero. Digitare un numero, con "
      u"una virgola o un punto prima dei decimali, senza separatore delle migliaia e con al massimo 15 "
      u"cifre prima dei decimali (per esempio 1234,5). Non è stato salvato nulla."}},
    {typed_date_refused,
     {u"La date «\u00a0%1\u00a0» tapée dans «\u00a0%2\u00a0» n'existe pas. Tapez-la à nouveau en "
      u"jour/mois/année, ou appuyez sur Échap dans ce champ pour garder la date qu'il montrait avant. Rien "
      u"n'est enregistré d'ici là.",
      u"The date \"%1\" typed in \"%2\" does not exist. Type it again as day/month/year, or press Escape in "
      u"that field to keep the date it showed before. Nothing is stored until then.",
      u"Das Datum „%1“, eingegeben in „%2“, gibt es nicht. Geben Sie es erneut als Tag/Monat/Jahr ein, oder "
      u"drücken Sie in diesem Feld Esc, um das Datum zu behalten, das es vorher zeigte. Bis dahin wird "
      u"nichts "
      u"gespeichert.",
      u"De datum \"%1\" die in \"%2\" is getypt, bestaat niet. Typ hem opnieuw als dag/maand/jaar, of druk "
      u"in dat veld op Esc om de datum te houden die het eerder toonde. Tot dan wordt niets opgeslagen.",
      u"La fecha \"%1\" escrita en \"%2\" no existe. Escríbala de nuevo como día/mes/año, o pulse Esc en "
      u"ese campo para conservar la fecha que mostraba antes. No se guarda nada hasta entonces.",
      u"La data \"%1\" digitata in \"%2\" non esiste. Digitala di nuovo come giorno/mese/anno, oppure premi "
      u"Esc in quel campo per tenere la data che mostrava prima. Nulla viene salvato fino ad allora."}},
    {typed_time_refused,
     {u"L'heure «\u00a0%1\u00a0» tapée dans «\u00a0%2\u00a0» n'existe pas. Tapez-la à nouveau en "
      u"heures, minutes et secondes, ou appuyez sur Échap dans ce champ pour garder l'heure qu'il montrait "
      u"avant. "
      u"Rien n'est enregistré d'ici là.",
      u"The time \"%1\" typed in \"%2\" does not exist. Type it again as hours:minutes:seconds, or press "
      u"Escape in that field to keep the time it showed before. Nothing is stored until then.",
      u"Die Uhrzeit „%1“, eingegeben in „%2“, gibt es nicht. Geben Sie sie erneut als "
      u"Stunden:Minuten:Sekunden ein, oder drücken Sie in diesem Feld Esc, um die Uhrzeit zu behalten, die "
      u"es "
      u"vorher zeigte. Bis dahin wird nichts gespeichert.",
      u"De tijd \"%1\" die in \"%2\" is getypt, bestaat niet. Typ hem opnieuw als uren:minuten:seconden, "
      u"of druk in dat veld op Esc om de tijd te houden die het eerder toonde. Tot dan wordt niets "
      u"opgeslagen.",
      u"La hora \"%1\" escrita en \"%2\" no existe. Escríbala de nuevo como horas:minutos:segundos, o "
      u"pulse Esc en ese campo para conservar la hora que mostraba antes. No se guarda nada hasta entonces.",
      u"L'ora \"%1\" digitata in \"%2\" non esiste. Digitala di nuovo come ore:minuti:secondi, oppure "
      u"premi Esc in quel campo per tenere l'ora che mostrava prima. Nulla viene salvato fino ad allora."}},
    {print_refused,
     {u"L'imprimante «\u00a0%1\u00a0» n'accepte pas de travaux en ce moment\u00a0: rien n'a été imprimé.",
      u"The printer \"%1\" is not accepting jobs at the moment: nothing was printed.",
      u"Der Drucker „%1“ nimmt zurzeit keine Aufträge an: Es wurde nichts gedruckt.",
      u"De printer \"%1\" neemt op dit moment geen opdrachten aan: er is niets afgedrukt.",
      u"La impresora \"%1\" no acepta trabajos en este momento: no se ha impreso nada.",
      u"La stampante \"%1\" non accetta lavori in questo momento: non è stato stampato nulla."}},
    {print_printer_gone,
     {u"L'imprimante «\u00a0%1\u00a0» n'existe plus\u00a0: rien n'a été imprimé.",
      u"The printer \"%1\" no longer exists: nothing was printed.",
      u"Den Drucker „%1“ gibt es nicht mehr: Es wurde nichts gedruckt.",
      u"De printer \"%1\" bestaat niet meer: er is niets afgedrukt.",
      u"La impresora \"%1\" ya no existe: no se ha impreso nada.",
      u"La stampante \"%1\" non esiste più: non è stato stampato nulla."}},
    {print_system_down,
     {u"Le système d'impression ne répond pas\u00a0: rien n'a été imprimé sur «\u00a0%1\u00a0».",
      u"The print system does not answer: nothing was printed on \"%1\".",
      u"Das Drucksystem antwortet nicht: Auf „%1“ wurde nichts gedruckt.",
      u"Het afdruksysteem antwoordt niet: er is niets afgedrukt op \"%1\".",
      u"El sistema de impresión no responde: no se ha impreso nada en \"%1\".",
      u"Il sistema di stampa non risponde: non è stato stampato nulla su \"%1\"."}},
    {print_not_submitted,
     {u"Le système d'impression n'a pas accepté le travail pour «\u00a0%1\u00a0»\u00a0: %2",
      u"The print system did not accept the job for \"%1\": %2",
      u"Das Drucksystem hat den Auftrag für „%1“ nicht angenommen: %2",
      u"Het afdruksysteem heeft de opdracht voor \"%1\" niet aangenomen: %2",
      u"El sistema de impresión no ha aceptado el trabajo para \"%1\": %2",
      u"Il sistema di stampa non ha accettato il lavoro per \"%1\": %2"}},
    {print_file_incomplete,
     {u"Le fichier «\u00a0%1\u00a0» n'a pas pu être écrit en entier (le disque est-il plein\u00a0?)\u00a0: "
      u"ce n'est pas un PDF complet.",
      u"The file \"%1\" could not be written whole (is the disk full?): it is not a complete PDF.",
      u"Die Datei „%1“ konnte nicht vollständig geschrieben werden (ist der Datenträger voll?): Sie ist "
      u"kein vollständiges PDF.",
      u"Het bestand \"%1\" kon niet volledig worden geschreven (is de schijf vol?): het is geen volledige "
      u"PDF.",
      u"No se ha podido escribir entero el archivo \"%1\" (¿está lleno el disco?): no es un PDF completo.",
      u"Non è stato possibile scrivere per intero il file \"%1\" (il disco è pieno?): non è un PDF "
      u"completo."}},
    {print_no_pages,
     {u"Aucune des pages demandées n'existe dans ce texte\u00a0: rien n'a été imprimé.",
      u"None of the pages asked for is in this text: nothing was printed.",
      u"Keine der gewünschten Seiten ist in diesem Text: Es wurde nichts gedruckt.",
      u"Geen van de gevraagde pagina's staat in deze tekst: er is niets afgedrukt.",
      u"Ninguna de las páginas pedidas está en este texto: no se ha impreso nada.",
      u"Nessuna delle pagine richieste è in questo testo: non è stato stampato nulla."}},
    {chat_page_ended,
     {u"La page du chat s'est fermée de façon inattendue. Choisissez à nouveau le chat pour la recharger.",
      u"The chat page closed unexpectedly. Choose the chat again to load it anew.",
      u"Die Chat-Seite wurde unerwartet geschlossen. Wählen Sie den Chat erneut, um sie neu zu laden.",
      u"De chatpagina is onverwacht gesloten. Kies de chat opnieuw om deze opnieuw te laden.",
      u"La página del chat se cerró inesperadamente. Elija de nuevo el chat para volver a cargarla.",
      u"La pagina della chat si è chiusa inaspettatamente. Scegliete di nuovo la chat per ricaricarla."}},
    {print_handing_over,
     {u"Impression sur «\u00a0%1\u00a0» en cours\u2026", u"Printing on \"%1\"\u2026",
      u"Es wird auf „%1“ gedruckt\u2026", u"Bezig met afdrukken op \"%1\"\u2026",
      u"Imprimiendo en \"%1\"\u2026", u"Stampa su \"%1\" in corso\u2026"}},
    {number_grouping_unclear,
     {u"Le champ «\u00a0%1\u00a0» contient «\u00a0%2\u00a0», qui peut se lire %3 ou %4\u00a0: le point "
      u"sépare souvent les milliers, la virgule vient avant les décimales. Tapez le nombre voulu sans "
      u"séparateur de milliers. Rien n'a été enregistré.",
      u"The field \"%1\" holds \"%2\", which could be %3 or %4: in English a comma groups thousands and a "
      u"point comes before the decimals. Type the number you mean without a thousands separator. Nothing "
      u"was stored.",
      u"Das Feld „%1“ enthält „%2“, das sich als %3 oder als %4 lesen lässt: Der Punkt trennt die "
      u"Tausender, das Komma steht vor den Nachkommastellen. Geben Sie die gemeinte Zahl ohne "
      u"Tausendertrennzeichen ein. Es wurde nichts gespeichert.",
      u"Het veld \"%1\" bevat \"%2\", dat als %3 of als %4 te lezen is: de punt scheidt duizendtallen, de "
      u"komma staat voor de decimalen. Typ het bedoelde getal zonder scheidingsteken voor duizendtallen. Er "
      u"is niets opgeslagen.",
      u"El campo \"%1\" contiene \"%2\", que puede leerse como %3 o como %4: el punto separa los miles y la "
      u"coma va antes de los decimales. Escriba el número que quiere decir sin separador de miles. No se ha "
      u"guardado nada.",
      u"Il campo \"%1\" contiene \"%2\", che si può leggere come %3 o come %4: il punto separa le migliaia, "
      u"la virgola precede i decimali. Digitare il numero inteso senza separatore delle migliaia. Non è "
      u"stato "
      u"salvato nulla."}},
    {data_file_held_waiting,
     {u"Le fichier «\u00a0%1\u00a0» est verrouillé par un autre programme. L'enregistrement attend qu'il "
      u"le libère\u00a0; «\u00a0Annuler\u00a0» laisse les fiches non enregistrées.",
      u"The file \"%1\" is locked by another program. The save waits until it is released; Cancel leaves "
      u"the records unsaved.",
      u"Die Datei „%1“ ist von einem anderen Programm gesperrt. Das Speichern wartet, bis sie freigegeben "
      u"wird; „Abbrechen“ lässt die Datensätze ungespeichert.",
      u"Het bestand \"%1\" is vergrendeld door een ander programma. Het opslaan wacht tot het wordt "
      u"vrijgegeven; Annuleren laat de records onopgeslagen.",
      u"El archivo \"%1\" está bloqueado por otro programa. El guardado espera hasta que lo libere; "
      u"Cancelar deja las fichas sin guardar.",
      u"Il file \"%1\" è bloccato da un altro programma. Il salvataggio attende che venga rilasciato; "
      u"Annulla lascia le schede non salvate."}},
    {data_file_held_not_saved,
     {u"Le fichier «\u00a0%1\u00a0» est verrouillé par un autre programme\u00a0: rien n'y a été écrit.",
      u"The file \"%1\" is locked by another program: nothing was written to it.",
      u"Die Datei „%1“ ist von einem anderen Programm gesperrt: Es wurde nichts hineingeschrieben.",
      u"Het bestand \"%1\" is vergrendeld door een ander programma: er is niets in geschreven.",
      u"El archivo \"%1\" está bloqueado por otro programa: no se ha escrito nada en él.",
      u"Il file \"%1\" è bloccato da un altro programma: non vi è stato scritto nulla."}},
};

// Entry k holds message k + 1, in six languages: a message added out of order, a gap in the
// numbers or a message half written stops the build rather than showing the wrong text.
constexpr bool numbered_in_order() {
    // Counts the numbers the table should hold, starting from the first message.
    int expected = 1;
    // Runs over every entry in table order, so the first misplaced entry makes the whole check
    // false.
    for (const Entry &e : table) {
        // A gap (1, 2, 4) or a swap (2 before 1) fails here, at the first entry out of step.
        if (e.number != expected) return false;
        // All six language slots are checked, so a language added to one entry but left out of
        // another cannot pass.
        for (const char16_t *t : e.texts) {
            // A missing translation would otherwise show an empty message box in that language
            // only; refusing null and empty texts here keeps that from reaching a build.
            if (t == nullptr || *t == u'\0') return false;
        }
        // Moves on only after the entry's number and all six texts have passed.
        ++expected;
    }
    // Also catches entries missing at the end or extra ones: if last were 5 and only four entries
    // stood in the table, expected would end at 5 instead of 6, and the check would fail.
    return expected == last + 1;
}
// Evaluated by the compiler, so a wrong table stops the build and text needs no run-time check
// beyond the range of its number.
static_assert(numbered_in_order(),
              "own messages must be numbered 1, 2, 3, ... up to `last`, each in six languages");

} // namespace

// Returns the raw pattern with its placeholders still in it; format fills them.
QString text(int number, int language) {
    // Numbers outside 1 to last give an empty string. Because the table holds exactly last entries
    // (checked at build time), table[number - 1] is always in range after this test.
    if (number < 1 || number > last) return {};
    // Any language number outside the six falls back to English, zero and negative ones included.
    if (language < french || language > italian) language = english;
    // For example, message 3 in language 4 reads table[2].texts[3]; the literal's terminating zero
    // gives fromUtf16 its length.
    return QString::fromUtf16(table[number - 1].texts[static_cast<std::size_t>(language - 1)]);
}

// Replaces each %N with args[N - 1] in one left-to-right pass that never looks again at the text
// it has put in. So an argument that itself holds "%1", such as a file name, comes out unchanged.
// Chained QString::arg calls would not keep it, because each later call sees the text the earlier
// ones inserted.
QString format(const Message &m, int language) {
    // An unknown message number gives an empty pattern, so the result is empty too, whatever the
    // arguments.
    const QString pattern = text(m.number, language);
    QString out;
    // The pattern's length is only a first guess; arguments usually make the result longer, and
    // the string grows as needed.
    out.reserve(pattern.size());
    // The index is moved forward by hand when a placeholder is filled, so this loop counts one
    // step per copied character or placeholder.
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        // Patterns are scanned by UTF-16 unit; % and the digits are single units, so no
        // placeholder can be split.
        const QChar c = pattern[i];
        // Only % followed by one digit from 1 to 9 is a placeholder. "%0", a % before a letter and
        // a lone % at the very end are copied as they stand; the i + 1 test keeps the look-ahead
        // inside the pattern. "%10" reads as %1 followed by "0".
        if (c == QLatin1Char('%') && i + 1 < pattern.size() && pattern[i + 1] >= QLatin1Char('1') &&
            pattern[i + 1] <= QLatin1Char('9')) {
            // Digit '1' gives index 0 and '9' gives index 8, the digit's distance from '1'.
            const qsizetype k = pattern[i + 1].unicode() - '1';
            // A placeholder with no argument for it stays in the text as written: with two
            // arguments, "%3" is shown as "%3", so a missing argument is visible rather than
            // silently dropped.
            if (k < m.args.size()) {
                // The argument is inserted exactly as given, with no escaping and no trimming.
                out += m.args[k];
                // Steps over the digit so that it is not copied after the argument.
                ++i;
                // Skips the plain copy below, which would otherwise add the % itself.
                continue;
            }
        }
        // Every other character is copied, the % of an unfilled placeholder included.
        out += c;
    }
    // For the pattern "The file \"%1\" cannot be read: %2" with arguments "a.txt" and "denied",
    // the result is "The file \"a.txt\" cannot be read: denied".
    return out;
}

// The English wording of the message, built by the same substitution as every other language.
QString Message::english() const {
    // Goes through text, so an unknown number gives an empty string here as well.
    return format(*this, own_messages::english);
}

// Maps a language file's name to the language number of the shipped file it matches, by its
// position in the shipped list starting at 1. The folder part of the path plays no role. Any other
// name, and an empty path, gives English.
int language_of_file(const QString &language_file_path) {
    // The same name can reach us spelt with a combined or a separate cedilla.
    const QString path = language_file_path.normalized(QString::NormalizationForm_C);
    // The last separator of either kind counts, so both "/" and "\\" paths work. With neither
    // present, both searches give -1, cut + 1 is 0 and the whole text is the name.
    const qsizetype cut = std::max(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\')));
    // For "C:\\Langues\\Italiano.lng" the cut falls on the last backslash, and the name is
    // "Italiano.lng".
    const QString name = path.mid(cut + 1);
    // The list's order must follow the table's language order, since the entry at index i gives
    // language i + 1. The mixed case of the names does not matter, because the comparison ignores
    // case.
    static const QStringList shipped = {QStringLiteral("Français.lng"), QStringLiteral("English.lng"),
                                        QStringLiteral("deutsche.lng"), QStringLiteral("nederlands.lng"),
                                        QStringLiteral("espanol.lng"),  QStringLiteral("Italiano.lng")};
    // The first match wins; the six names are distinct, so at most one can match.
    for (qsizetype i = 0; i < shipped.size(); ++i) {
        // Compares the whole name, extension included, ignoring case: "italiano.LNG" gives 6,
        // while "Italiano.txt" matches nothing.
        if (name.compare(shipped[i], Qt::CaseInsensitive) == 0) return static_cast<int>(i + 1);
    }
    // Any name not in the list, such as "Portugues.lng", falls back to English.
    return english;
}

} // namespace own_messages
