// The numbers of the program's dialogs, menu commands, pictures and controls: plain constants
// without any window-layer type, so that the tables of the design's fields can name the control
// each field shows in.
#pragma once

namespace zaverin::res {

// Dialogs and the menu.
inline constexpr int kAboutDialog = 100;
inline constexpr int kMainDialog = 102;
inline constexpr int kHelpDialog = 139;
inline constexpr int kOpenPickerDialog = 140;
inline constexpr int kSavePickerDialog = 141;
inline constexpr int kSchematicDialog = 142;
inline constexpr int kMainMenu = 143;
inline constexpr int kPlotDialog = 148;
inline constexpr int kCheckDialog = 149;
inline constexpr int kAdviseDialog = 150;
inline constexpr int kHelpFindDialog = 151;

// The icon and the pictures.
inline constexpr int kAppIcon = 128;
inline constexpr int kPictureECore = 129;
inline constexpr int kPictureECoreDims = 130;
inline constexpr int kPictureEICore = 131;
inline constexpr int kPictureEICoreDims = 132;
inline constexpr int kPictureRoundLegCore = 133;
inline constexpr int kPictureRoundLegCoreDims = 134;
inline constexpr int kPictureRingCore = 135;
inline constexpr int kPictureRingCoreDims = 136;
inline constexpr int kPictureComplexCore = 137;
inline constexpr int kPictureComplexCoreData = 138;
inline constexpr int kPictureSchematic = 147;

// Menu 143 of the main window.
inline constexpr int kCmdTransferPlot = 32773;
inline constexpr int kCmdHelp = 57670;  // also the F1 key
inline constexpr int kCmdSchematic = 32771;
inline constexpr int kCmdAbout = 57664;
inline constexpr int kCmdCheck = 32774;   // the check of the operating points
inline constexpr int kCmdAdvise = 32775;  // the core adviser
inline constexpr int kCmdReport = 32780;  // the design report

// Main window (dialog 102): command buttons.
inline constexpr int kBtnSave = 5;
inline constexpr int kBtnLoad = 6;
inline constexpr int kBtnAddToBase = 8;
inline constexpr int kBtnDeleteFromBase = 9;

// Main window: input edits, named after the design fields they show.
inline constexpr int kEditBm = 1001;
inline constexpr int kEditFr = 1003;
inline constexpr int kEditKL = 1006;
inline constexpr int kEditKi = 1013;
inline constexpr int kEditDtime = 1026;
inline constexpr int kEditRds = 1128;
inline constexpr int kEditUnas = 1000;
inline constexpr int kEditKo = 1047;
inline constexpr int kEditJ = 1038;
inline constexpr int kEditUmin = 1007;
inline constexpr int kEditUnom = 1108;
inline constexpr int kEditUmax = 1009;
inline constexpr int kEditU2_1 = 1010;
inline constexpr int kEditI2_1 = 1015;
inline constexpr int kEditUd = 1016;
inline constexpr int kEditD11 = 1014;
inline constexpr int kEditD21 = 1018;
inline constexpr int kEditZazor = 1004;

// Main window: core data and dimension edits.
inline constexpr int kEditAe = 1144;
inline constexpr int kEditAn = 1145;
inline constexpr int kEditLe = 1146;
inline constexpr int kEditVe = 1147;
inline constexpr int kEditMu = 1002;
inline constexpr int kEditDimA = 1133;
inline constexpr int kEditDimB = 1097;
inline constexpr int kEditDimC = 1134;
inline constexpr int kEditDimD = 1140;
inline constexpr int kEditDimH = 1138;
inline constexpr int kEditDimh = 1008;
inline constexpr int kEditDimI = 1142;

// Main window: radio groups, first button of each group first.
inline constexpr int kRadioTL494 = 1074;   // dtyes = 0
inline constexpr int kRadioIR2153 = 1075;  // dtyes = 1
inline constexpr int kRadioUnas = 1129;    // rds = 0
inline constexpr int kRadioRds = 1130;     // rds = 1
inline constexpr int kRadioDc = 1095;      // setevoe = 0
inline constexpr int kRadioMains = 1096;   // setevoe = 1
inline constexpr int kRadioRect0 = 1059;   // vypr1 = 0
inline constexpr int kRadioRect1 = 1060;
inline constexpr int kRadioRect2 = 1061;
inline constexpr int kRadioGap = 1076;  // yes_al = 0
inline constexpr int kRadioAL = 1077;   // yes_al = 1
inline constexpr int kRadioShapeE = 1082;
inline constexpr int kRadioShapeEI = 1062;
inline constexpr int kRadioShapeER = 1099;
inline constexpr int kRadioShapeETD = 1101;
inline constexpr int kRadioShapeR = 1148;
inline constexpr int kRadioShapeOther = 1103;

// Main window: check boxes and combo boxes.
inline constexpr int kCheckUseDiameters = 1011;  // yes_d
inline constexpr int kCheckAddByDimensions = 1149;
inline constexpr int kCheckAddByData = 1151;
inline constexpr int kComboCore = 1137;
inline constexpr int kComboMaterial = 1153;

// Main window: the gap-or-AL result with its caption and unit.
inline constexpr int kTextZazorCaption = 1012;
inline constexpr int kTextZazorReq = 1073;
inline constexpr int kTextZazorUnit = 1017;

// Main window: results and their unit labels.
inline constexpr int kTextAL = 1104;
inline constexpr int kTextBcalc = 1078;
inline constexpr int kTextPcore = 1109;
inline constexpr int kTextPgab = 1110;
inline constexpr int kTextPload = 1111;
inline constexpr int kTextN1 = 1031;
inline constexpr int kTextWire1 = 1033;
inline constexpr int kTextN2 = 1034;
inline constexpr int kTextWire2 = 1035;
inline constexpr int kTextKfill = 1079;
inline constexpr int kTextLm = 1080;
inline constexpr int kTextLr = 1081;
inline constexpr int kTextLmLr = 1083;
inline constexpr int kTextKLres = 1084;
inline constexpr int kTextCr = 1085;
inline constexpr int kTextFmin = 1086;
inline constexpr int kTextQmax = 1112;
inline constexpr int kTextDskin = 1087;
inline constexpr int kTextLmUnit = 1020;
inline constexpr int kTextLrUnit = 1021;
inline constexpr int kTextLmLrUnit = 1022;
inline constexpr int kTextBcalcUnit = 1019;
inline constexpr int kTextPcoreUnit = 1200;
inline constexpr int kTextPgabUnit = 1201;
inline constexpr int kTextPloadUnit = 1202;
inline constexpr int kTextCrUnit = 1203;
inline constexpr int kTextFminUnit = 1204;

// Help window (dialog 139), and its search (dialog 151): the word to find.
inline constexpr int kEditHelpText = 1007;
inline constexpr int kEditHelpFind = 1360;

// File pickers (dialogs 140 and 141).
inline constexpr int kListFiles = 1009;
inline constexpr int kEditOpenName = 1037;
inline constexpr int kEditSaveName = 1042;

// Check of the operating points (dialog 149); its default button "Применить" is OK's command.
inline constexpr int kEditCheckCoss = 1300;
inline constexpr int kEditCheckLoads = 1301;
inline constexpr int kEditCheckFindings = 1303;
inline constexpr int kTextCheckSummary = 1304;
// Its labels, which move when the window is resized.
inline constexpr int kTextCheckFindingsLabel = 1305;
inline constexpr int kTextCheckPointsLabel = 1306;
inline constexpr int kTextCheckGainLabel = 1307;
// The losses' options and the losses at the worst point.
inline constexpr int kEditCheckAmbient = 1308;
inline constexpr int kEditCheckTmax = 1309;
inline constexpr int kEditCheckInsulation = 1310;
inline constexpr int kEditCheckPacking = 1311;
// Which quantities of the points the table shows.
inline constexpr int kComboCheckColumns = 1320;
// The designer's own values in the row under the table, and their labels (which move with it).
inline constexpr int kEditOwnN1 = 1340;
inline constexpr int kEditOwnN2 = 1341;
inline constexpr int kEditOwnGap = 1342;
inline constexpr int kEditOwnAl = 1343;
inline constexpr int kEditOwnLm = 1344;
inline constexpr int kEditOwnLr = 1345;
inline constexpr int kComboOwnPairs = 1346;
inline constexpr int kBtnOwnApply = 1347;
inline constexpr int kTextOwnLabel = 1350;
inline constexpr int kTextOwnN1 = 1351;
inline constexpr int kTextOwnN2 = 1352;
inline constexpr int kTextOwnGap = 1353;
inline constexpr int kTextOwnAl = 1354;
inline constexpr int kTextOwnLm = 1355;
inline constexpr int kTextOwnLr = 1356;
inline constexpr int kTextOwnPairs = 1357;

// The core adviser (dialog 150): filters, the run's buttons, the headings that sort by their
// column (kBtnAdviseColumn + the column), the ranked list, the progress and its status.
inline constexpr int kComboAdviseShape = 1400;
inline constexpr int kComboAdviseMaterial = 1401;
inline constexpr int kCheckAdviseFeasible = 1402;
inline constexpr int kBtnAdviseStop = 1404;
inline constexpr int kListAdvise = 1405;
inline constexpr int kProgressAdvise = 1406;
inline constexpr int kTextAdviseStatus = 1407;
inline constexpr int kBtnAdviseColumn = 1410;  // 1410 to 1417

// The tolerance corners: whether to compute them, each element's tolerance, the frequency ratio
// allowed, and the worst-case table's line of frequencies.
inline constexpr int kCheckCheckCorners = 1312;
inline constexpr int kEditCheckTolLr = 1313;
inline constexpr int kEditCheckTolLm = 1314;
inline constexpr int kEditCheckTolCr = 1315;
inline constexpr int kEditCheckTolCoss = 1316;
inline constexpr int kEditCheckFratio = 1317;
inline constexpr int kTextCheckCornersLabel = 1318;

}  // namespace zaverin::res
