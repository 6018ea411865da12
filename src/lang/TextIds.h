/*
 * Lists by name the entries of the message table that code refers to, as one X-macro expanded
 * twice. The first expansion makes the TTextId enumerators, whose value is the entry's number; the
 * second makes TTextIdList, pairing each enumerator with its name as a string. A name's number is
 * the index into TMultiLang's Ary_Txt and the n of the key "Ary_Txt<n>" in section "Confirmation"
 * of TMultiLang.ini, so TTextId::Done, 98, is the entry a language file stores under "Ary_Txt98".
 * Renumbering a name therefore shows a different message in every language, and a number of 740 or
 * more lies outside the table, where text() returns an empty string.
 */
#pragma once

// The entries of the text table that the code shows, by name; each value is
// the entry's number. Reach a text with Txt(TTextId::…) (lang/Texts.h).
// The list is a macro so that TTextIdList names every id for the language test.
#define PELMORA_TEXT_IDS(X)                                                                                            \
    X(GridSaveLayout, 0)                                                                                               \
    X(GridShowFilterRow, 1)                                                                                            \
    X(Find, 2)                                                                                                         \
    X(Clear, 3)                                                                                                        \
    X(ExportToExcel, 4)                                                                                                \
    X(SortAscending, 5)                                                                                                \
    X(SortDescending, 6)                                                                                               \
    X(ClearSorting, 7)                                                                                                 \
    X(HideColumn, 8)                                                                                                   \
    X(ShowAllColumns, 9)                                                                                               \
    X(SummarySum, 10)                                                                                                  \
    X(SummaryCount, 11)                                                                                                \
    X(SummaryAverage, 12)                                                                                              \
    X(SummaryMin, 13)                                                                                                  \
    X(SummaryMax, 14)                                                                                                  \
    X(PleaseWait, 15)                                                                                                  \
    X(FileSaveFailed, 16)                                                                                              \
    X(ExcelFiles, 17)                                                                                                  \
    X(UserCodeEmpty, 41)                                                                                               \
    X(SheetInfo, 42)                                                                                                   \
    X(PasswordEmpty, 43)                                                                                               \
    X(WebSite, 48)                                                                                                     \
    X(ScheduleSheet, 59)                                                                                               \
    X(ChooseDateRange, 60)                                                                                             \
    X(SortAndBackup, 61)                                                                                               \
    X(SetCardRows, 64)                                                                                                 \
    X(Relogin, 69)                                                                                                     \
    X(NewVersionRestart, 70)                                                                                           \
    X(NewVersionUpdaterMissing, 71)                                                                                    \
    X(AccountInvalid, 72)                                                                                              \
    X(AccountWrongPassword, 73)                                                                                        \
    X(LoginFailed, 74)                                                                                                 \
    X(EnterPassword, 76)                                                                                               \
    X(EnterConfirmation, 77)                                                                                           \
    X(ConfirmationDiffers, 78)                                                                                         \
    X(ChooseRegion, 79)                                                                                                \
    X(ChooseIndustry, 80)                                                                                              \
    X(AccountRegistered, 81)                                                                                           \
    X(SignUpFailed, 83)                                                                                                \
    X(SignUpDone, 84)                                                                                                  \
    X(FileAlreadySelected, 86)                                                                                         \
    X(ComponentMissing, 93)                                                                                            \
    X(NoPatternFileChosen, 96)                                                                                         \
    X(Done, 98)                                                                                                        \
    X(EnterNewPassword, 109)                                                                                           \
    X(ConfirmNewPassword, 110)                                                                                         \
    X(NewPasswordsDiffer, 111)                                                                                         \
    X(NewPasswordUnchanged, 112)                                                                                       \
    X(PasswordChanged, 113)                                                                                            \
    X(PasswordChangeFailed, 114)                                                                                       \
    X(UserCodeExists, 116)                                                                                             \
    X(NoRecord, 117)                                                                                                   \
    X(DeleteQuestion, 118)                                                                                             \
    X(Deleted, 119)                                                                                                    \
    X(ChooseFolder, 122)                                                                                               \
    X(PathAlreadyExcluded, 123)                                                                                        \
    X(RecordVanished, 127)                                                                                             \
    X(RecordAudited, 128)                                                                                              \
    X(NoRight, 130)                                                                                                    \
    X(Audit, 131)                                                                                                      \
    X(OthersRecord, 132)                                                                                               \
    X(HasBackupAlready, 133)                                                                                           \
    X(PatternCategoryRoot, 134)                                                                                        \
    X(BasicVersion, 135)                                                                                               \
    X(ExitAfterLanguage, 137)                                                                                          \
    X(ChooseProgressVersion, 139)                                                                                      \
    X(ProgressVersionTaken, 140)                                                                                       \
    X(ProgressVersionNote, 141)                                                                                        \
    X(EditProgressVersion, 142)                                                                                        \
    X(ProgressVersionChanged, 143)                                                                                     \
    X(ProgressVersionSet, 144)                                                                                         \
    X(UnAudit, 148)                                                                                                    \
    X(NotAudited, 149)                                                                                                 \
    X(TechnicsStateAlready, 153)                                                                                       \
    X(MatStateAlready, 154)                                                                                            \
    X(QueryTime, 156)                                                                                                  \
    X(NoteOperator, 157)                                                                                               \
    X(NoteLabel, 158)                                                                                                  \
    X(ChangeOwnerQuestion, 160)                                                                                        \
    X(ChooseSheetOwner, 161)                                                                                           \
    X(StateInProgress, 162)                                                                                            \
    X(StateFinished, 163)                                                                                              \
    X(OutputFolderMissing, 192)                                                                                        \
    X(ExecutablePrograms, 191)                                                                                         \
    X(PatternDevelopment, 195)                                                                                         \
    X(OperationFailed, 201)                                                                                            \
    X(RecordLocked, 211)                                                                                               \
    X(NoTemplateLibraryRight, 219)                                                                                     \
    X(NewSheetDrawingCaption, 221)                                                                                     \
    X(EnterSheetNo, 224)                                                                                               \
    X(StateAbnormal, 227)                                                                                              \
    X(OrderNotPlaced, 229)                                                                                             \
    X(OrderPlaced, 230)                                                                                                \
    X(StateNotStarted, 232)                                                                                            \
    X(SeasonRoot, 235)                                                                                                 \
    X(BrandRoot, 236)                                                                                                  \
    X(SheetMaker, 247)                                                                                                 \
    X(ChooseLevel, 254)                                                                                                \
    X(SheetNoTaken, 260)                                                                                               \
    X(StyleNoEmpty, 261)                                                                                               \
    X(OneSheetPerStyle, 262)                                                                                           \
    X(StyleHasSheet, 263)                                                                                              \
    X(JpegPictures, 270)                                                                                               \
    X(OverwritePictureQuestion, 294)                                                                                   \
    X(StoredFileEmpty, 313)                                                                                            \
    X(DownloadFolder, 317)                                                                                             \
    X(DeletePictureQuestion, 338)                                                                                      \
    X(StyleRoot, 346)                                                                                                  \
    X(OpenFolder, 391)                                                                                                 \
    X(OutputFolderEqualsWorkFolder, 390)                                                                               \
    X(NoProgramAssigned, 389)                                                                                          \
    X(NoIconInProgram, 388)                                                                                            \
    X(NoProgramNeeded, 387)                                                                                            \
    X(AssignProgram, 386)                                                                                              \
    X(FileTypesNotSetUp, 385)                                                                                          \
    X(NoProgramForExt, 384)                                                                                            \
    X(StylePictureDeleted, 423)                                                                                        \
    X(NoStylePictureUploaded, 424)                                                                                     \
    X(ScreenshotToolMissing, 425)                                                                                      \
    X(ScreenshotToolFailed, 426)                                                                                       \
    X(ScreenshotSaveFailed, 427)                                                                                       \
    X(UnknownFileFormat, 428)                                                                                          \
    X(CollapseAll, 468)                                                                                                \
    X(ExpandAll, 469)                                                                                                  \
    X(ConfigureDatabaseFirst, 482)                                                                                     \
    X(CategoryDesign, 509)                                                                                             \
    X(ChooseProvinceFirst, 535)                                                                                        \
    X(ChooseCityFirst, 536)                                                                                            \
    X(FileTypeSetup, 540)                                                                                              \
    X(OnlyDesignUsers, 555)                                                                                            \
    X(OnlyPlateUsers, 556)                                                                                             \
    X(OnlyTemplateUsers, 557)                                                                                          \
    X(UseFileType, 589)                                                                                                \
    X(CaptionError, 597)                                                                                               \
    X(CaptionWarning, 598)                                                                                             \
    X(CaptionSystem, 599)                                                                                              \
    X(CaptionInformation, 600)                                                                                         \
    X(VersionNumber, 604)                                                                                              \
    X(SetCustomDate, 617)                                                                                              \
    X(DataFilter, 620)                                                                                                 \
    X(RestoreTileCaptions, 621)                                                                                        \
    X(DuplicateTileCaption, 622)                                                                                       \
    X(QueryType, 645)                                                                                                  \
    X(NoManagerRight, 646)                                                                                             \
    X(QueryMethod, 647)                                                                                                \
    X(DataNavigation, 648)                                                                                             \
    X(QueryCondition, 649)                                                                                             \
    X(NoYear, 650)                                                                                                     \
    X(NoSeason, 651)                                                                                                   \
    X(CountTotal, 652)                                                                                                 \
    X(UnscheduleSheet, 659)                                                                                            \
    X(NoBrand, 665)                                                                                                    \
    X(CategoryGraph, 677)                                                                                              \
    X(CategoryLayout, 676)                                                                                             \
    X(CategoryPattern, 675)                                                                                            \
    X(CategoryPLT, 674)                                                                                                \
    X(IconColumn, 672)                                                                                                 \
    X(FileTypeColumn, 671)                                                                                             \
    X(CategoryGrading, 669)                                                                                            \
    X(ThemeChanged, 687)                                                                                               \
    X(QuitQuestion, 690)                                                                                               \
    X(QuitStopsWatching, 691)                                                                                          \
    X(NewLayoutFileFrom, 716)                                                                                          \
    X(RoleLayout, 717)                                                                                                 \
    X(SignUpChooseAccount, 726)                                                                                        \
    X(SignUpPasswordHint, 727)                                                                                         \
    X(SignUpConfirmHint, 728)                                                                                          \
    X(Province, 729)                                                                                                   \
    X(City, 730)                                                                                                       \
    X(County, 731)

// Scoped, so an id never converts to int by itself; static_cast<int>(TTextId::NoRecord) gives 117,
// the entry number. The list is not kept in numeric order, as with the entries 384 to 391 written
// from the highest down, and the enum does not need it to be, since every enumerator is given its
// value. The compiler would not reject two names with one number either, so keeping names and
// entries one to one rests on the list itself. Numbers are also sparse: entries the code never
// names simply have no enumerator.
enum class TTextId : int
{
// Each X(name, index) becomes "name = index,"; the comma after the last enumerator is allowed in
// an enum, so the list needs no special final entry.
#define PELMORA_TEXT_ID_ENUMERATOR(name, index) name = index,
    // Here the whole list is expanded once into enumerators; the macro is removed just after, so
    // the same helper name cannot clash with later code.
    PELMORA_TEXT_IDS(PELMORA_TEXT_ID_ENUMERATOR)
#undef PELMORA_TEXT_ID_ENUMERATOR
};

// Every id with its name.
struct TTextIdName
{
    // The enumerator itself, whose underlying int is the entry number.
    TTextId id;
    // The enumerator's name as written in the list, made by the # operator, so it is a string
    // literal that lives for the whole program; for X(Find, 2) it is "Find".
    const char* name;
};
// Expanded from the same list as the enum, so it holds one row for every enumerator, in the list's
// written order rather than by number: its first rows are {TTextId::GridSaveLayout,
// "GridSaveLayout"}, then {TTextId::GridShowFilterRow, "GridShowFilterRow"}. Adding a name to the
// macro adds both the enumerator and its row, so the two cannot drift apart. Being inline
// constexpr, the array has one definition shared by every file that includes this header and can
// be read at compile time.
inline constexpr TTextIdName TTextIdList[] = {
#define PELMORA_TEXT_ID_NAME(name, index) {TTextId::name, #name},
    PELMORA_TEXT_IDS(PELMORA_TEXT_ID_NAME)
#undef PELMORA_TEXT_ID_NAME
};
