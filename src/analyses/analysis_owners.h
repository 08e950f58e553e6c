#pragma once

class IdleCountdown;
class LanguageTexts;
class Menus;
class Photos;
class PondSelector;
class QWidget;
class RecordList;
class RecordSheet;
class RecordStore;
class Settings;
class SettingsFile;
class ShownRecord;
class StatusPanels;

// What the analysis, logbook and disease pages use: the owners of the settings, texts, records
// and shown record, the status panels, the menu entries, the idle countdown, the main window (the
// context of the connections), and the sheet, list, photos and pond selector they fill.
struct AnalysisOwners {
    Settings &settings;
    SettingsFile &settings_file;
    LanguageTexts &texts;
    RecordStore &records;
    ShownRecord &shown;
    StatusPanels &status;
    Menus &menus;
    IdleCountdown &idle;
    QWidget &window;
    RecordSheet &sheet;
    RecordList &list;
    Photos &photos;
    PondSelector &ponds;
};
