#pragma once

#include <QString>
#include <QStringList>

// The program's own messages: the ones no language file holds (refused paths, failed reads and
// saves, count warnings, import warnings, transfer failures). Each is kept in the six shipped
// languages and keyed by number, as the language texts are, so it follows the chosen language.
//
// The numbers are stable: a message keeps its number for good, a message that is no longer
// used keeps its place, and a new message takes the next free number. Placeholders (%1, %2, ...)
// mean the same thing in every language; a language may place them in another order.
//
// Fixed wordings that are part of the program's behaviour (the start-up texts shown before any
// language file is read, the error captions of the start-up report) are not here: they are
// shown as they stand, whatever the language.
namespace own_messages {

// Reading files.
inline constexpr int file_missing = 1;            // %1 file
inline constexpr int file_unreadable = 2;         // %1 file, %2 reason
inline constexpr int file_empty = 3;              // %1 file
inline constexpr int file_not_regular = 4;        // %1 path: a folder, a device or a pipe
inline constexpr int settings_file_too_large = 5; // %1 file, above 1 MB
inline constexpr int language_file_too_large = 6; // %1 file, above 1 MB
inline constexpr int data_file_too_large = 7;     // %1 file, above 2 GB
inline constexpr int export_file_too_large = 8;   // %1 file, above 2 GB
inline constexpr int too_many_records = 9;        // %1 file
inline constexpr int data_file_line_ends = 10;    // %1 file: its lines do not end with CR
inline constexpr int count_short_padded = 11;     // %1 file, %2 announced, %3 record lines
inline constexpr int count_short_loaded = 12;     // %1 file, %2 announced, %3 record lines
inline constexpr int count_long = 13;             // %1 file, %2 announced, %3 lines, %4 loaded
inline constexpr int count_short_refused = 14;    // %1 file, %2 announced, %3 record lines
// Writing files.
inline constexpr int file_not_written = 15;              // %1 file, %2 reason
inline constexpr int disk_full = 16;                     // %1 file; the old file is kept
inline constexpr int file_not_written_kept = 17;         // %1 file, %2 reason; the old file is kept
inline constexpr int record_character_not_storable = 18; // %1 file, %2 line, %3 record
inline constexpr int character_not_storable = 19;        // %1 file
inline constexpr int records_stay_unsaved = 20;
inline constexpr int not_saved_no_file = 21;
inline constexpr int not_saved_in_file = 22; // %1 data file
inline constexpr int old_copy_not_made = 23; // %1 copy
// Paths the program's files cannot keep.
inline constexpr int name_not_storable = 24;          // %1 file name
inline constexpr int picture_path_not_storable = 25;  // %1 path
inline constexpr int language_path_not_storable = 26; // %1 path
// Import.
inline constexpr int import_replace = 27;         // %1 data file (a yes/no question)
inline constexpr int import_photos_left_out = 28; // %1 total, %2 export file, %3 unreadable, %4 outside
// Language files.
inline constexpr int not_language_file = 29;    // %1 file
inline constexpr int language_incomplete = 30;  // %1 file, %2 texts held, %3 texts needed
inline constexpr int language_short_lines = 31; // %1 file, %2 list of text numbers
inline constexpr int french_instead = 32;
inline constexpr int language_file_not_found = 33; // %1 file
// Settings file.
inline constexpr int settings_number_reset = 34; // %1 file, %2 line number
// Help.
inline constexpr int help_not_opened = 35; // %1 file
// Options and transfers.
inline constexpr int port_out_of_range = 36;    // %1 port as typed
inline constexpr int page_not_from_server = 37; // %1 address
inline constexpr int transfer_busy = 38;
inline constexpr int not_web_address = 39; // %1 address
inline constexpr int no_answer = 40;       // %1 host, %2 seconds
inline constexpr int server_answered = 41; // %1 host, %2 status code, %3 reason phrase
inline constexpr int transfer_cancelled = 42;
// Reading files, continued.
inline constexpr int file_too_large = 43; // %1 file, %2 bytes found, %3 most bytes of its kind
// Settings file, continued.
inline constexpr int settings_numbers_reset = 44; // %1 file, %2 line numbers but the last, %3 the last
// The record editor.
inline constexpr int pond_name_empty = 45;
inline constexpr int pond_name_reserved = 46; // %1 name: the all-ponds or the no-pond entry
inline constexpr int pond_name_taken = 47;    // %1 name
inline constexpr int usage_not_whole = 48;
inline constexpr int no_record_shown = 49;
inline constexpr int owner_not_chosen = 50;
inline constexpr int no_identifier = 51;
inline constexpr int caption_character = 52; // %1 the character
inline constexpr int no_record_to_delete = 53;
// Photos of a record.
inline constexpr int photo_path_not_storable = 54;    // %1 path
inline constexpr int photo_caption_not_storable = 55; // %1 caption
inline constexpr int photo_separator = 56;            // %1 path or caption, %2 the character
inline constexpr int photos_full = 57;                // %1 the most photos of a record
inline constexpr int no_photo_shown = 58;
inline constexpr int photo_not_found = 60;     // %1 path: the file or its folder is missing
inline constexpr int photo_not_a_picture = 61; // %1 path: no picture, or a folder, device or pipe

// The record editor.
inline constexpr int field_character_not_storable = 59; // %1 the field's caption, %2 the character
// Writing files, continued.
inline constexpr int file_read_only = 62; // %1 file: it or its folder has no write permission for its owner
// The data file that a save would write over.
inline constexpr int data_file_not_loaded = 63; // %1 data file: not the file the records came from
inline constexpr int data_file_changed = 64;    // %1 data file (a yes/no/cancel question)
// The controller import window.
inline constexpr int iks_too_few_lines = 65;     // %1 file
inline constexpr int iks_line_unsplittable = 66; // %1 file, %2 line number
inline constexpr int iks_data_no_titles = 67;    // %1 file
inline constexpr int iks_data_row_short = 68;    // %1 file, %2 line number
inline constexpr int iks_data_count_above = 69;  // %1 file, %2 announced, %3 rows loaded
inline constexpr int iks_export_all_ponds = 70;
inline constexpr int iks_export_edit_under_way = 71;
inline constexpr int iks_export_unreadable = 72; // %1 date, %2 time
inline constexpr int iks_export_no_row = 73;
inline constexpr int replace_file = 74; // %1 file (a yes/no question)
// Export, mail and printing.
inline constexpr int export_name_refused = 75;     // %1 name
inline constexpr int export_target_missing = 76;   // %1 folder
inline constexpr int export_folder_not_made = 77;  // %1 folder
inline constexpr int export_photo_not_copied = 78; // %1 photo, %2 reason
inline constexpr int export_photos_missing = 79;   // %1 count, %2 the photos, one a line
inline constexpr int mail_not_started = 80;        // %1 program, %2 reason (no longer shown: Qt's words)
inline constexpr int mail_address_refused = 81;    // %1 address
inline constexpr int print_failed = 82;            // %1 printer or file
inline constexpr int module_missing = 83;          // %1 module, %2 reason

// The chat window.
inline constexpr int chat_in_browser = 84; // the chat opens in the user's browser instead

// The community login and upload manager.
inline constexpr int community_no_accounts = 85;            // no manager accounts are set up
inline constexpr int community_photo_marks_not_stored = 86; // the photo's entry was not found
inline constexpr int community_accounts_saved = 87;         // %1 file
inline constexpr int community_accounts_not_saved = 88;     // %1 file

// The side panel.
inline constexpr int chat_not_in_panel = 89; // the chat tab has no web view

// Export and mail failures.
inline constexpr int export_disk_full = 90; // %1 file: nothing old was there to keep
inline constexpr int export_removed = 91;   // %1 the export folder the failed run had made
inline constexpr int mail_no_program = 92;  // no mail program is set up on the desktop
inline constexpr int mail_failed = 93;      // %1 program, %2 its exit status

// Files read and written back whole.
inline constexpr int file_changed_replace = 94; // %1 file (a yes/no question)
inline constexpr int file_not_read_kept = 95;   // %1 file
inline constexpr int iks_last_line_cut = 96;    // %1 file, %2 line number
// The controller import window, continued.
inline constexpr int iks_data_count_below = 97; // %1 file, %2 announced
// %1 file (no longer shown: the controller's question names the copy it makes, 116)
inline constexpr int file_partly_read = 98;
inline constexpr int iks_header_too_long = 99; // %1 file, %2 the most channel names
// The administrator menu.
inline constexpr int admin_password_damaged = 100; // %1 file
// Settings file, continued.
inline constexpr int folder_in_use = 101; // %1 the program's folder, which another copy already uses
// Hand-overs to the desktop (web addresses, files).
inline constexpr int open_no_program = 102; // %1 address or file: the desktop has no program for it
inline constexpr int open_failed = 103;     // %1 address or file, %2 program, %3 its exit status

// Reading files, continued.
inline constexpr int file_out_of_memory = 104; // %1 file: too large for the memory the program may have
inline constexpr int data_file_changing = 105; // %1 data file: written again while it was read
// A run (a download and what is made of it) that memory ran short for.
inline constexpr int run_out_of_memory = 106;

// Hand-overs to the desktop, continued: how a launcher failed, told in the user's language.
inline constexpr int open_not_started = 107; // %1 address or file, %2 program: missing or not runnable
inline constexpr int open_crashed = 108;     // %1 address or file, %2 program: ended by a signal
inline constexpr int mail_launcher_not_started = 109; // %1 program: missing or not runnable
inline constexpr int mail_crashed = 110;              // %1 program: ended by a signal

// The data file that a save would write over, continued.
// %1 data file, %2 copy, %3 what was found (a yes/no/cancel question)
inline constexpr int data_file_not_as_announced = 111;
inline constexpr int as_read_copy_not_made = 112; // %1 data file, %2 copy
// %1 data file, %2 copy, %3 what was found (a yes/no/cancel question): not loaded as it announces, and
// changed on disk since
inline constexpr int data_file_changed_not_as_announced = 113;
// The same two, with the backup copy lying beside the file: %1 data file, %2 copy, %3 backup copy, %4 its
// copy, %5 what was found
inline constexpr int data_file_not_as_announced_backup = 114;
inline constexpr int data_file_changed_not_as_announced_backup = 115;
// The controller data file (".da1") that a save would write over, not read whole (and changed on
// disk since): %1 file, %2 copy (yes/no/cancel questions); then the copy that could not be made.
inline constexpr int iks_partly_read_copy = 116;
inline constexpr int iks_changed_partly_read_copy = 117;
inline constexpr int iks_copy_not_made = 118; // %1 file, %2 copy
// The data file loaded with line ends no program writes while its count seems right: %1 data
// file, %2 what was found.
inline constexpr int data_file_stray_line_ends = 119;
// What was found in a data file not read as it announces, for the messages above: its count and
// its lines disagree; a CR without its LF among lines ended by CR LF; empty lines past its %1
// announced records; both of the last two.
inline constexpr int data_file_found_count = 120;
inline constexpr int data_file_found_mixed_ends = 121;
inline constexpr int data_file_found_empty_lines = 122;                // %1 announced records
inline constexpr int data_file_found_mixed_ends_and_empty_lines = 123; // %1 announced records
// At the start after an end with no one there to answer: the records its saves could not write
// into their data file were kept in the new file %1, left where it is.
inline constexpr int records_kept_at_end = 124;
// The same for the controller window's accepted measurements, kept in the new file %1.
inline constexpr int measurements_kept_at_end = 125;
// The record editor, continued.
inline constexpr int field_not_a_number = 126; // %1 the field's caption, %2 the text typed
// The record editor, continued: a date or time typed into a field that does not exist, which the
// field still shows at Accept. %1 what was typed, %2 the field's caption.
inline constexpr int typed_date_refused = 127;
inline constexpr int typed_time_refused = 128;

// A print that failed, and why: %1 the printer (the queue) or the file printed into.
inline constexpr int print_refused = 129;         // %1 printer: its queue takes no jobs
inline constexpr int print_printer_gone = 130;    // %1 printer: its queue is no longer there
inline constexpr int print_system_down = 131;     // %1 printer: the print system does not answer
inline constexpr int print_not_submitted = 132;   // %1 printer, %2 the print system's words
inline constexpr int print_file_incomplete = 133; // %1 file: not written whole (a full disk)
inline constexpr int print_no_pages = 134;        // none of the pages asked for is in the text
// The chat page's web view ended on its own (its helper program crashed or was killed).
inline constexpr int chat_page_ended = 135;

// The print preview while a job is on its way to the print system: %1 the printer (the queue).
inline constexpr int print_handing_over = 136;

// The record editor, continued: a number typed with one separator before three digits that the
// keeper's language uses to group thousands ("1.850" in German). %1 the field's caption, %2 the
// text typed, %3 the number with the separator as the decimal point, %4 as a thousands separator.
inline constexpr int number_grouping_unclear = 137;

// Another program holds the data file %1 locked: a save the keeper started waits for it, and may
// be cancelled; cancelled, it writes nothing.
inline constexpr int data_file_held_waiting = 138;
inline constexpr int data_file_held_not_saved = 139;

// The highest number in use: every number from 1 to `last` has a message.
inline constexpr int last = 139;

// Language numbers, in the order of the language menus and of settings line 30.
inline constexpr int french = 1;
inline constexpr int english = 2;
inline constexpr int german = 3;
inline constexpr int dutch = 4;
inline constexpr int spanish = 5;
inline constexpr int italian = 6;

// A message chosen by code that knows no language (the readers and writers of the files, the
// transfers): its number and the texts for its placeholders, formatted where it is shown.
struct Message {
    int number = 0; // 0: no message
    QStringList args;

    bool isEmpty() const { return number == 0; }
    // The English text, for logs, the start-up report and code that shows no window.
    QString english() const;
};

// `m` in `language`, every %1 ... %9 replaced by its argument in one pass, so an argument that
// itself holds "%1" (a file name) stays as it is.
QString format(const Message &m, int language);

// Message `number` in `language`, placeholders left for QString::arg. A language outside 1 to 6
// gives the English text; a number outside 1 to `last` gives an empty text.
QString text(int number, int language);

// The language of a language file, from its name: the six shipped files ("Français.lng",
// "English.lng", "deutsche.lng", "nederlands.lng", "espanol.lng", "Italiano.lng", letter case
// ignored) give 1 to 6; any other file, such as one picked through the other-language menu,
// counts as English.
int language_of_file(const QString &language_file_path);

} // namespace own_messages
