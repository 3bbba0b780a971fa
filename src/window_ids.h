// Fixed window, control and timer ids. Help topics are keyed by these ids, so
// they never change. Each area keeps its ids in its own section; append only.
#pragma once

namespace ids {

// ---- main window, menus, notebooks -----------------------------------------
constexpr int kMainWindow = 10000;
constexpr int kStatsPageLoopstats = 10001;
constexpr int kStatsPageAdjtm = 10017;
constexpr int kMenuLanguage = 10004;
constexpr int kMenuLanguageUk = 10005;
constexpr int kMenuLanguageUs = 10006;
constexpr int kMenuLanguageGerman = 10007;
constexpr int kMenuSetBoardTime = 10010;
constexpr int kMenuQuit = 10012;
constexpr int kMenuHelp = 10013;
constexpr int kMenuContextHelp = 10014;
constexpr int kMenuInfo = 10015;
constexpr int kMenuSyncAlert = 10038;
constexpr int kStatsNotebook = 10024;
constexpr int kDeviceNotebook = 10079;
constexpr int kSetTimeDialog = 10159;
constexpr int kAboutDialog = 30000;

// ---- timers -----------------------------------------------------------------
constexpr int kTickTimer = 20006;
constexpr int kModulationTimer = 20007;
constexpr int kDiscoveryTimer = 20009;
constexpr int kGaugeTimer = 32000;

// ---- device pages -------------------------------------------------------------
constexpr int kPageStatus = 10080;
constexpr int kPageIrigReceiver = 10149;
constexpr int kPageTimezone = 10087;
constexpr int kPageTimezoneCode = 10112;
constexpr int kPageSerial = 10120;
constexpr int kPageAntenna = 10228;
constexpr int kPageIrigGenerator = 10155;
constexpr int kPagePulses = 10172;
constexpr int kPageSynth = 10206;
constexpr int kPageCaptureEvents = 10222;
constexpr int kPageReceiverDiag = 10232;
constexpr int kPageRawIrig = 10016;
constexpr int kPageIrigDiag = 10236;
constexpr int kPageVersion = 10246;
constexpr int kPageNetwork = 10141;
constexpr int kPagePtpState = 10245;
constexpr int kPagePtpSettings = 10165;
constexpr int kPageError = 10247;

// ---- status page --------------------------------------------------------------
constexpr int kDeviceChoice = 10081;
constexpr int kSoundButton = 10082;
constexpr int kModulationIndicator = 10083;
constexpr int kSignalGauge = 10085;
// The page's texts and groups. None has a help topic of its own: a help
// request from one is answered by the page's topic.
constexpr int kStatusRadioClockLabel = 10048;
constexpr int kStatusTimeLabel = 10049;
constexpr int kStatusTimeValue = 10050;
constexpr int kStatusSyncLabel = 10051;
constexpr int kStatusSyncValue = 10052;
constexpr int kStatusModeLabel = 10053;
constexpr int kStatusModeValue = 10054;
constexpr int kStatusStateLabel = 10055;
constexpr int kStatusStateLine1 = 10056;  // 10056 ... 10058 for the three lines
constexpr int kStatusPositionLabel = 10059;
constexpr int kStatusPositionValue = 10060;
constexpr int kStatusSatellitesLabel = 10061;
constexpr int kStatusSatellitesValue = 10062;
constexpr int kStatusModulationGroup = 10063;
constexpr int kStatusSignalGroup = 10064;
constexpr int kStatusSignalPercent = 10065;

// ---- error and version pages (texts without a topic of their own) ---------------
constexpr int kErrorMessage = 10084;
constexpr int kVersionLabelFirst = 10067;  // 10067 ... 10078, one per row
// The values of the version rows, one per row (no free block of twelve is left).
constexpr int kVersionValueIds[12] = {10132, 10133, 10134, 10135, 10136, 10137,
                                      10138, 10139, 10140, 10041, 10042, 10043};

// ---- time zone page -------------------------------------------------------------
constexpr int kTimeScaleBox = 10088;
constexpr int kTzdlNameNoDst = 10089;
constexpr int kTzdlOffset = 10090;
constexpr int kTzdlNameDst = 10091;
constexpr int kTzdlDstOffset = 10092;
constexpr int kTzdlDstGroup = 10093;
constexpr int kTzdlCalculated = 10094;
constexpr int kTzdlFixed = 10095;
constexpr int kTzdlBeginWeekday = 10096;  // then day, month, year, month name, time
constexpr int kTzdlEndWeekday = 10102;    // the same for the end row
constexpr int kTzdlPresetCet = 10108;
constexpr int kTzdlPresetUtc = 10109;

// ---- time zone code page --------------------------------------------------------
constexpr int kTzcodeRadio1 = 10114;  // 10114 ... 10117 for codes 0 ... 3

// ---- Refresh / Save buttons of the settings pages -----------------------------
constexpr int kTimezoneRefresh = 10110;
constexpr int kTimezoneSave = 10111;
constexpr int kTimezoneCodeRefresh = 10118;
constexpr int kTimezoneCodeSave = 10119;
constexpr int kSerialRefresh = 10129;
constexpr int kSerialSave = 10130;
constexpr int kNetworkRefresh = 10147;
constexpr int kNetworkSave = 10148;
constexpr int kIrigReceiverRefresh = 10153;
constexpr int kIrigReceiverSave = 10154;
constexpr int kIrigGeneratorRefresh = 10163;
constexpr int kIrigGeneratorSave = 10164;
constexpr int kPtpSettingsRefresh = 10170;
constexpr int kPtpSettingsSave = 10171;
constexpr int kPulsesRefresh = 10204;
constexpr int kPulsesSave = 10205;
constexpr int kSynthRefresh = 10220;
constexpr int kSynthSave = 10221;
constexpr int kAntennaRefresh = 10230;
constexpr int kAntennaSave = 10231;

// ---- serial ports page --------------------------------------------------------
constexpr int kSerialPortNotebook = 10121;
constexpr int kSerialControls = 10123;
constexpr int kSerialBaud = 10124;
constexpr int kSerialFraming = 10125;
constexpr int kSerialString = 10126;
constexpr int kSerialMode = 10127;
constexpr int kSerialEnable = 10128;

// ---- pulse outputs page -------------------------------------------------------
constexpr int kPulsesNotebook = 10173;
constexpr int kPulsesMode = 10175;
constexpr int kPulsesTimerFirst = 10177;  // TmOn1, TmOff1, TmOn2, TmOff2, TmOn3, TmOff3
constexpr int kPulsesMiscEdit = 10184;
constexpr int kPulsesComPort = 10185;
constexpr int kPulsesTimeEdit = 10186;
constexpr int kPulsesInvert = 10187;
constexpr int kPulsesEnableFreq = 10199;
constexpr int kPulsesEnablePulses = 10200;

// ---- synthesizer page ---------------------------------------------------------
constexpr int kSynthFreqDigitFirst = 10207;  // 10207 ... 10210, most significant first
constexpr int kSynthUnit = 10211;
constexpr int kSynthRange = 10212;
constexpr int kSynthSign = 10213;
constexpr int kSynthSignButton = 10214;
constexpr int kSynthPhaseDigitFirst = 10215;  // 10215 ... 10218
constexpr int kSynthEnable = 10219;

// ---- antenna, receiver diagnostics, network and PTP pages -----------------------
constexpr int kAntennaCableLength = 10229;
constexpr int kDiagInitDac = 10233;
constexpr int kDiagInitUserVars = 10234;
constexpr int kDiagInitSysVars = 10235;
constexpr int kNetworkUseDhcp = 10142;
constexpr int kNetworkStaticAddress = 10143;
constexpr int kNetworkStaticNetmask = 10144;
constexpr int kNetworkStaticGateway = 10145;
constexpr int kPtpDomainNumber = 10166;
constexpr int kPtpNetworkProtocol = 10167;
constexpr int kPtpV1HardwareCompat = 10168;
constexpr int kPtpDelayMechanism = 10169;

}  // namespace ids
