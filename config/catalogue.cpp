/*
 * Maps the numeric ids of blocks, block parameters and switch actions to display text, using
 * constant tables that are filled at compile time and never modified. Block lookups subtract
 * Catalogue::kFirstBlockId from the id and use the result as an index into two parallel arrays,
 * one of names and one of references to parameter tables. Position therefore carries the meaning
 * throughout, and the static_asserts turn a wrong entry count into a build error. The lookup
 * functions check the id before indexing and answer an unknown one with a null QString or false.
 * They hold no mutable state, so they can be called in any order.
 */
#include "config/catalogue.h"

#include <QByteArray>

#include <cstddef>
#include <iterator>

// ---------------------------------------------------------------------------
// Block names, in block-id order from Catalogue::kFirstBlockId.
// (A name too long for its field does not compile: the string literal would
// not fit the char array together with its terminating zero.)
constexpr BlockName blockNames[Catalogue::kBlockCount] = {
    {"Comp 1"}, // 100
    {"Comp 2"}, // 101
    {"GraphicEQ 1"}, // 102
    {"GraphicEQ 2"}, // 103
    {"ParaEQ 1"}, // 104
    {"ParaEQ 2"}, // 105
    {"Amp 1"}, // 106
    {"Amp 2"}, // 107
    {"Cab 1"}, // 108
    {"Cab 2"}, // 109
    {"Reverb 1"}, // 110
    {"Reverb 2"}, // 111
    {"Delay 1"}, // 112
    {"Delay 2"}, // 113
    {"MultiTap 1"}, // 114
    {"MultiTap 2"}, // 115
    {"Chorus 1"}, // 116
    {"Chorus 2"}, // 117
    {"Flanger 1"}, // 118
    {"Flanger 2"}, // 119
    {"Rotary 1"}, // 120
    {"Rotary 2"}, // 121
    {"Phaser 1"}, // 122
    {"Phaser 2"}, // 123
    {"Wah 1"}, // 124
    {"Wah 2"}, // 125
    {"Formant"}, // 126
    {"Volume 1"}, // 127
    {"Tremolo 1"}, // 128
    {"Tremolo 2"}, // 129
    {"Pitch 1"}, // 130
    {"Filter 1"}, // 131
    {"Filter 2"}, // 132
    {"Drive 1"}, // 133
    {"Drive 2"}, // 134
    {"Enhancer"}, // 135
    {"Loop"}, // 136
    {"Mixer 1"}, // 137
    {"Mixer 2"}, // 138
    {"Input Gate"}, // 139
    {"Out"}, // 140
    {"Ctrl"}, // 141
    {"Send"}, // 142
    {"Return"}, // 143
    {"Synth 1"}, // 144
    {"Synth 2"}, // 145
    {"Vocoder"}, // 146
    {"MegaTap"}, // 147
    {"CrossOver 1"}, // 148
    {"CrossOver 2"}, // 149
    {"Gate 1"}, // 150
    {"Gate 2"}, // 151
    {"Ring Mod"}, // 152
    {"Pitch 2"}, // 153
    {"MultiComp 1"}, // 154
    {"MultiComp 2"}, // 155
    {"QuadChorus1"}, // 156
    {"QuadChorus2"}, // 157
    {"Resonator 1"}, // 158
    {"Resonator 2"}, // 159
    {"GraphicEQ 3"}, // 160
    {"GraphicEQ 4"}, // 161
    {"ParaEQ 3"}, // 162
    {"ParaEQ 4"}, // 163
    {"Filter 3"}, // 164
    {"Filter 4"}, // 165
    {"Volume 2"}, // 166
    {"Volume 3"}, // 167
    {"Volume 4"}, // 168
    {"Looper"}, // 169
    {"ToneMatch"}, // 170
};
// An initialiser list shorter than the array leaves the remaining elements zeroed without an
// error, while a longer one does not compile. Testing the last element catches the short case: if
// one name were dropped from the middle, the later ones would move up and index 70, now ToneMatch
// for id 170, would be left empty.
static_assert(blockNames[Catalogue::kBlockCount - 1].text[0] != 0,
              "every block id up to kLastBlockId has a name");

// Switch action names; the index is the stored action id.
constexpr ActionName actionNames[Catalogue::kActionCount] = {
    {""}, // 0
    {"Block/Param"}, // 1
    {"Page Navig"}, // 2
    {"Map On/Off"}, // 3
    {"Scene Navig"}, // 4
    {"Light"}, // 5
    {"Scene up"}, // 6
    {"Scene down"}, // 7
    {"Store"}, // 8
    {"Revert"}, // 9
    {"Next Inst"}, // 10
    {"Show switch"}, // 11
    {"Preset up"}, // 12
    {"Preset down"}, // 13
    {"Page up"}, // 14
    {"Page down"}, // 15
    {"Scene 1"}, // 16
    {"Scene 2"}, // 17
    {"Scene 3"}, // 18
    {"Scene 4"}, // 19
    {"Scene 5"}, // 20
    {"Scene 6"}, // 21
    {"Scene 7"}, // 22
    {"Scene 8"}, // 23
    {"Link mode"}, // 24
    {"Compare"}, // 25
    {"FastCompare"}, // 26
    {"Default"}, // 27
    {"Offline"}, // 28
    {"X/Y"}, // 29
    {"Page 1"}, // 30
    {"Page 2"}, // 31
    {"Page 3"}, // 32
    {"Page 4"}, // 33
    {"Page 5"}, // 34
    {"Page 6"}, // 35
    {"Page 7"}, // 36
    {"Page 8"}, // 37
    {"Page 9"}, // 38
    {"Page 10"}, // 39
    {"Page 11"}, // 40
    {"Page 12"}, // 41
    {"Page 13"}, // 42
    {"Page 14"}, // 43
    {"Page 15"}, // 44
    {"Page 16"}, // 45
    {"Tuner"}, // 46
};
// Works like the check on the block names: losing one entry would leave index 46, now Tuner,
// zeroed. The order is not tested, and since the index is the stored id, inserting a name in the
// middle would change what already stored ids display.
static_assert(actionNames[Catalogue::kActionCount - 1].text[0] != 0, "every action id has a name");

namespace {

// ---------------------------------------------------------------------------
// Parameter-name tables. The slot index is the AxeFx parameter id; an empty
// slot (kGap) is an id that is never offered. Several blocks share a table.

constexpr ParamName kGap{};

// Blocks 100, 101.
constexpr ParamName kCompressorParams[] = {
    {"Thresh"},  {"Ratio"},     {"Attack"}, {"Release"},  {"Level"},    {"Knee"},     {"Makeup"},
    {"Detect"},  {"Filter"},    {"Bypass"}, {"SC Sel"},   {"Mix"},      {"Type"},     {"Sustain"},
    {"bp mode"}, {"LookAHead"}, {"Auto"},   {"Emphasis"}, {"Dynamics"}, {"InputLvl"},
};
// The array takes its size from its initialisers, so without this count a lost or doubled entry
// would compile and shift every later parameter id. Dropping Knee at slot 5, for example, would
// show Makeup for id 5 and Bypass for id 8 instead of 9. The count cannot notice two swapped
// names, so order needs checking by hand. The same holds for the slot counts below.
static_assert(std::size(kCompressorParams) == 20, "kCompressorParams: slot count");

// Blocks 102, 103, 160, 161.
constexpr ParamName kGraphicEqParams[] = {
    {"Gain 1"},  {"Gain 2"}, {"Gain 3"},  {"Gain 4"}, {"Gain 5"}, {"Gain 6"}, {"Gain 7"},
    {"Gain 8"},  {"Gain 9"}, {"Gain 10"}, {"Mix"},    {"Level"},  {"Bal"},    {"bp mode"},
    {"GlobMix"}, {"Type"},   {"MasterQ"}, {"Spare3"}, {"Bypass"},
};
// Ids are local to a table: Bypass is slot 18 here but slot 9 in the compressor table, so a
// parameter id means nothing without its block. Spare3 at slot 17 has text and is therefore not a
// gap.
static_assert(std::size(kGraphicEqParams) == 19, "kGraphicEqParams: slot count");

// Blocks 104, 105, 162, 163.
constexpr ParamName kParametricEqParams[] = {
    {"Freq 1"},    {"Freq 2"}, {"Freq 3"}, {"Freq 4"},    {"Freq 5"},    {"Q1"},
    {"Q2"},        {"Q3"},     {"Q4"},     {"Q5"},        {"Gain 1"},    {"Gain 2"},
    {"Gain 3"},    {"Gain 4"}, {"Gain 5"}, {"Freq1Type"}, {"Freq5Type"}, {"Freq2Type"},
    {"Freq4Type"}, {"Level"},  {"Bal"},    {"bp mode"},   {"GlobMix"},   {"Bypass"},
};
// The band types do not follow band order: slots 15 to 18 hold Freq1Type, Freq5Type, Freq2Type and
// Freq4Type. Sorting them by number would attach the wrong label to three of the four ids.
static_assert(std::size(kParametricEqParams) == 24, "kParametricEqParams: slot count");

// Blocks 106, 107.
constexpr ParamName kAmpParams[] = {
    {"Type"},       {"Drive"},      {"Bass"},       {"Mid"},        {"Treble"},     {"M.Vol"},
    {"LowCutF"},    {"HiCutF"},     {"ToneFrq"},    {"Xf Grind"},   {"BrtCap"},     {"WsLPF"},
    {"Xf Low"},     {"Xf Hi"},      {"ToneLoc"},    {"InputSel"},   {"Depth"},      kGap,
    kGap,           {"Sag"},        {"Pres"},       {"Level"},      {"Pan"},        {"bp mode"},
    {"NegFbk"},     {"PresFrq"},    {"LowResFreq"}, {"LowReson"},   {"Bypass"},     {"DepthFreq"},
    {"DriveType"},  {"MV Cap"},     kGap,           {"Harmonics"},  {"ToneStack"},  {"B+TConst"},
    {"PT Bias"},    kGap,           kGap,           {"Bright sw"},  {"Boost"},      {"LowResQ"},
    {"PreBias"},    {"HiFreq"},     {"HiReson"},    {"Cut"},        {"Xf Drive"},   {"Trim"},
    {"PreHardn"},   {"MV Loc"},     {"SpkrDrive"},  {"Xf Match"},   kGap,           kGap,
    {"Sat"},        {"EQ 1"},       {"EQ 2"},       {"EQ 3"},       {"EQ 4"},       {"EQ 5"},
    {"EQ 6"},       {"EQ 7"},       {"EQ 8"},       {"BiasExc"},    kGap,           kGap,
    {"Tri2PlFrq"},  {"Tri1PlFrq"},  {"TubeType"},   {"PreTube"},    {"Clarity"},    {"Charac Q"},
    {"CharacFrq"},  {"CharacAmt"},  {"OverDrive"},  {"OutComp"},    {"CompThresh"}, {"MV Trim"},
    {"Fat"},        {"Definition"}, {"CF Comp"},    {"CF Time"},    {"Modeling"},   {"PickAttack"},
    {"DynPres"},    {"DynDepth"},   {"PowerType"},  {"ACLineFrq"},  {"PAHardness"}, {"Trem Freq"},
    {"Trem Depth"}, {"CF Ratio"},   {"EQType"},     {"CathResist"}, kGap,           {"DynDamp"},
    {"Pre Sag"},    {"Bright"},     {"PA Bias"},    {"Dynamics"},   {"HiFrqSlope"}, {"Variac"},
    {"Char Type"},  kGap,           kGap,           {"Sat Drive"},  {"Crunch"},     kGap,
    kGap,           {"CompType"},   {"EQ locat"},   {"PreCompTyp"}, kGap,           {"CFHardness"},
    {"PIBiasShft"}, {"MotorDrive"}, {"MotorTCnst"},
};
// Fifteen of the 117 slots are gaps: 17, 18, 32, 37, 38, 52, 53, 64, 65, 94, 103, 104, 107, 108
// and 112. They must stay in place, because removing the one at 17 would move Sag from id 19 to 18
// and shift everything behind it.
static_assert(std::size(kAmpParams) == 117, "kAmpParams: slot count");

// Blocks 108, 109.
constexpr ParamName kCabinetParams[] = {
    {"Cab"},        {"Mic"},      {"Cab R"},      {"Mic R"},    {"Link"},      {"Level L"},
    {"Level R"},    {"Pan L"},    {"Pan R"},      {"Level"},    {"Bal"},       {"bp mode"},
    {"Mode"},       {"Bypass"},   {"Drive"},      {"Sat"},      {"RoomLevel"}, {"RoomSize"},
    {"Mic spc"},    {"Low Cut"},  {"Hi Cut"},     {"SpkrSize"}, {"Prox L"},    {"Air"},
    {"MotorDrive"}, {"Air Freq"}, {"Delay L"},    {"Delay R"},  {"Prox R"},    {"Prox Freq"},
    {"InputSel"},   {"Pre type"}, {"Bass"},       {"Mid"},      {"Treble"},    {"PreMode"},
    {"Dephase"},    {"Slope"},    {"MotorTCnst"},
};
// Left and right partners have no fixed distance: Level L and Level R are slots 5 and 6, while
// Prox L is 22 and Prox R is 28. The id of one side cannot be computed from the other.
static_assert(std::size(kCabinetParams) == 39, "kCabinetParams: slot count");

// Blocks 110, 111.
constexpr ParamName kReverbParams[] = {
    {"Type"},      {"Time"},       {"Hi Cut"},     {"HF Time"},   {"WallDiff"},   {"Size"},
    {"Rev Delay"}, {"EarlyLevel"}, {"LateLevel"},  {"PreDelay"},  {"Low Cut"},    {"ModDepth"},
    {"ModRate"},   {"Mix"},        {"Level"},      {"Bal"},       {"bp mode"},    {"GlobMix"},
    {"InpGain"},   {"EchoDensit"}, {"LateDiff"},   {"LateDTime"}, {"Bypass"},     {"NbSprings"},
    {"Tone"},      {"MicSpc"},     {"Freq 1"},     {"Freq 2"},    {"Q1"},         {"Q2"},
    {"Gain 1"},    {"Gain 2"},     {"SprngDrive"}, {"LF Time"},   {"LF XOver"},   {"StereoW"},
    {"Atten"},     {"Thresh"},     {"Release"},    {"EarlyDiff"}, {"EarlyDTime"}, {"EarlyDecay"},
    kGap,          {"Quality"},    {"Hold"},
};
// The gap at slot 42 keeps Quality at 43 and Hold at 44. The count includes it, giving 45 slots
// for 44 names.
static_assert(std::size(kReverbParams) == 45, "kReverbParams: slot count");

// Blocks 112, 113.
constexpr ParamName kDelayParams[] = {
    {"Type"},       {"Config"},     {"Time"},       {"Ratio"},      {"Feedbck"},  {"Feed L"},
    {"Feed R"},     {"Delay Pan"},  {"Spread"},     {"Tempo"},      {"Low Cut"},  {"Hi Cut"},
    {"Rate 1"},     {"Rate 2"},     {"Depth 1"},    {"Depth 2"},    {"Drive"},    {"Mix"},
    {"Level"},      {"Pan"},        {"bp mode"},    {"GlobMix"},    {"Bypass"},   {"Gain"},
    {"LFO1 Type"},  {"LFO2 Type"},  {"Time R"},     {"Hold"},       {"MstrFbck"}, {"Tempo R"},
    {"Feed LR"},    {"Feed RL"},    {"Level L"},    {"Level R"},    {"Pan L"},    {"Pan R"},
    {"LFO1 Phase"}, {"LFO2 Phase"}, {"Splice Tm"},  {"Run"},        {"Mode"},     {"FiltOrder"},
    {"Atten"},      {"Thresh"},     {"Release"},    {"Diffuse"},    {"DiffTime"}, {"PhaseRev"},
    {"LFO1Target"}, {"LFO2Target"}, {"LFO1 Tempo"}, {"LFO2 Tempo"}, {"Rate 3"},   {"LFO3 Type"},
    {"LFO3 Phase"}, {"LFO3 Tempo"}, {"FStart"},     {"FStop"},      {"Q"},        {"Filter Q"},
    {"BitReduce"},  {"Freq 1"},     {"Freq 2"},     {"Q1"},         {"Q2"},       {"Gain 1"},
    {"Gain 2"},     {"Max Depth"},  {"Speed"},      {"Offset"},
};
// Related entries are spread out, such as Time at slot 2 with Time R at 26, and Tempo at 9 with
// Tempo R at 29. Grouping them for readability would change their ids.
static_assert(std::size(kDelayParams) == 70, "kDelayParams: slot count");

// Blocks 114, 115.
constexpr ParamName kMultiTapParams[] = {
    {"Time 1"},    {"Time 2"},    {"Time 3"},    {"Time 4"},    {"Tempo 1"}, {"Tempo 2"},
    {"Tempo 3"},   {"Tempo 4"},   {"Level 1"},   {"Level 2"},   {"Level 3"}, {"Level 4"},
    {"Fdbck 1"},   {"Fdbck 2"},   {"Fdbck 3"},   {"Fdbck 4"},   {"Pan 1"},   {"Pan 2"},
    {"Pan 3"},     {"Pan 4"},     {"Rate 1"},    {"Rate 2"},    {"Rate 3"},  {"Rate 4"},
    {"LFOTempo1"}, {"LFOTempo2"}, {"LFOTempo3"}, {"LFOTempo4"},
};
// Seven groups of four, so tap t of group g, with g counted from 0, sits at slot 4 * g + t - 1.
// Rate is group 5, which puts Rate 3 at 20 + 2 = 22.
static_assert(std::size(kMultiTapParams) == 28, "kMultiTapParams: slot count");

// Blocks 116, 117.
constexpr ParamName kChorusParams[] = {
    {"Type"},      {"Voices"},    {"Rate"},     {"Tempo"},     {"Depth"},    {"Hi Cut"},
    {"DelayTime"}, {"LFOPhase"},  {"LFO Type"}, {"AutoDepth"}, {"Mix"},      {"Level"},
    {"Bal"},       {"bp mode"},   {"GlobMix"},  {"Bypass"},    {"PhaseRev"}, {"Width"},
    {"LFO2Rate"},  {"LFO2Depth"}, {"Drive"},    {"Low Cut"},   {"Spread"},   {"DimMode"},
};
// Values for the second LFO follow Bypass (slot 15) instead of sitting beside the first: Rate is
// slot 2 and LFO2Rate is slot 18. Code must not assume that Bypass ends a table.
static_assert(std::size(kChorusParams) == 24, "kChorusParams: slot count");

// Blocks 118, 119.
constexpr ParamName kFlangerParams[] = {
    {"Type"},     {"Rate"},     {"Tempo"},   {"Depth"},    {"Feedback"},  {"Time"},
    {"DryDelay"}, {"LFOPhase"}, {"LFOType"}, {"LFOHicut"}, {"AutoDepth"}, {"Mix"},
    {"Level"},    {"Bal"},      {"bp mode"}, kGap,         {"Bypass"},    {"PhaseRev"},
    {"ThruZero"}, {"Hi Cut"},   {"Drive"},   {"Low Cut"},  {"Spread"},    {"LFO Reset"},
};
// Slot 15 is a gap between bp mode at 14 and Bypass at 16. Although this table is as long as the
// chorus one, the ids differ, so the two cannot be merged.
static_assert(std::size(kFlangerParams) == 24, "kFlangerParams: slot count");

// Blocks 120, 121.
constexpr ParamName kRotaryParams[] = {
    {"Rate"},   {"LoDepth"}, {"HiDepth"}, {"HiLevel"},  {"Tempo"},    {"Mix"},      {"Level"},
    {"Bal"},    {"bp mode"}, {"GlobMix"}, {"HiLength"}, {"Bypass"},   {"MicSpace"}, {"LoRate"},
    {"LoTime"}, {"HiTime"},  {"Spread"},  {"Drive"},    {"Mic Dist"},
};
// The low and high entries are not laid out alike: LoDepth and HiDepth are slots 1 and 2, LoRate
// is 13, and LoTime and HiTime are 14 and 15.
static_assert(std::size(kRotaryParams) == 19, "kRotaryParams: slot count");

// Blocks 122, 123.
constexpr ParamName kPhaserParams[] = {
    {"Type"},     {"Order"},    {"Rate"},      {"LFOType"},  {"Tempo"},     {"Depth"},
    {"Feedback"}, {"FrqStart"}, {"FrqSpan"},   {"LFOPhase"}, {"BulbBias"},  {"Mix"},
    {"Level"},    {"Bal"},      {"bp mode"},   {"GlobMix"},  {"Bypass"},    {"VibeMode"},
    {"FbkTap"},   {"Tone"},     {"Direction"}, {"FilterQ"},  {"LFO Reset"},
};
// The LFO entries are scattered over slots 3, 9 and 22, with Bypass at 16 in between. A new name
// for an existing id must replace the text in its slot, not be inserted next to a related one.
static_assert(std::size(kPhaserParams) == 23, "kPhaserParams: slot count");

// Blocks 124, 125.
constexpr ParamName kWahParams[] = {
    {"Type"},   {"FrqMin"},    {"FrqMax"},   {"Res"}, {"Tracking"}, {"Control"},
    {"Level"},  {"Bal"},       {"bp mode"},  {"Fat"}, {"Drive"},    {"Taper"},
    {"Bypass"}, {"Coil Bias"}, {"LowCut F"}, kGap,
};
// The last slot, 15, is a gap but still counts, so the length reported for this table covers 16
// slots and a reader has to cope with an empty final name.
static_assert(std::size(kWahParams) == 16, "kWahParams: slot count");

// Block 126.
constexpr ParamName kFormantParams[] = {
    {"Start"}, {"Mid"}, {"End"},     {"Resonance"}, {"Ctrl"},  {"Mix"},
    {"Level"}, {"Bal"}, {"bp mode"}, {"GlobMix"},   {"Spare"}, {"Bypass"},
};
// Spare at slot 10 is an ordinary named entry, unlike kGap, and it holds Bypass at slot 11.
static_assert(std::size(kFormantParams) == 12, "kFormantParams: slot count");

// Blocks 127, 166, 167, 168.
constexpr ParamName kVolumeParams[] = {
    {"Volume"}, {"Bal"},   {"VolTaper"}, {"Bypass"},   {"Pan L"},
    {"Pan R"},  {"Level"}, {"bp mode"},  {"InputSel"},
};
// The four blocks sharing this table are not adjacent: 127 stands alone and 166 to 168 come much
// later. This is why each block has its own table reference instead of a range of ids being mapped
// to a table.
static_assert(std::size(kVolumeParams) == 9, "kVolumeParams: slot count");

// Blocks 128, 129.
constexpr ParamName kTremoloParams[] = {
    {"Type"},  {"LFOType"},   {"Rate"},   {"Depth"},      {"Duty"},    {"Tempo"},
    {"Mix"},   {"Level"},     {"Bal"},    {"bp mode"},    {"GlobMix"}, {"LFOPhase"},
    {"Width"}, {"PanCenter"}, {"Bypass"}, {"StartPhase"},
};
// StartPhase at slot 15 comes after Bypass at 14, away from LFOPhase at 11.
static_assert(std::size(kTremoloParams) == 16, "kTremoloParams: slot count");

// Blocks 130, 153.
constexpr ParamName kPitchParams[] = {
    {"Type"},       {"PitchMode"}, {"Ctrl"},     {"UCtrl"},     {"Harm 1"},    {"Harm 2"},
    {"Key"},        {"Scale"},     {"Mode"},     {"Detune1"},   {"Detune2"},   {"Shift 1"},
    {"Shift 2"},    {"Level 1"},   {"Level 2"},  {"Pan 1"},     {"Pan 2"},     {"Delay 1"},
    {"Delay 2"},    {"FdBck 1"},   {"FdBck 2"},  {"TrackMode"}, {"Tracking"},  {"Mix"},
    {"Level"},      {"Pan"},       {"bp mode"},  {"GlobMix"},   {"Gain"},      {"Bypass"},
    {"XFade"},      {"Splice 1"},  {"Splice 2"}, {"DTempo1"},   {"DTempo2"},   {"STempo1"},
    {"STempo2"},    {"FBType"},    {"Reverse"},  {"LPFreq"},    {"Glide"},     {"MDelay"},
    {"MFdBck"},     {"MPan"},      {"MLevel"},   {"CustNotes"}, {"Note 2"},    {"Note 3"},
    {"Note 4"},     {"Note 5"},    {"Note 6"},   {"Note 7"},    {"Note 8"},    {"CustScale1"},
    {"CustScale2"}, {"Steps"},     {"Repeats"},  {"ArpRun"},    {"Tempo"},     {"Step 1"},
    {"Step 2"},     {"Step 3"},    {"Step 4"},   {"Step 5"},    {"Step 6"},    {"Step 7"},
    {"Step 8"},     {"Step 9"},    {"Step 10"},  {"Step 11"},   {"Step 12"},   {"Step 13"},
    {"Step 14"},    {"Step 15"},   {"Step 16"},  {"AmpShape"},  {"AmpAlpha"},  {"PanShape"},
    {"PanAlpha"},   {"Time 1"},    {"Time 2"},   {"Source"},    {"InputMode"}, {"Learn"},
    {"HP Freq"},
};
// Step n is slot 58 + n, so Step 1 is 59 and Step 16 is 74. Note n, for n from 2 to 8, is slot 44
// + n, with CustNotes at 45 just before them. An insertion ahead of these runs would break both
// relations.
static_assert(std::size(kPitchParams) == 85, "kPitchParams: slot count");

// Blocks 131, 132, 164, 165.
constexpr ParamName kFilterParams[] = {
    {"Type"},  {"Freq"},   {"Q"},     {"Gain"},  {"Level"},  {"Bal"},     {"bp mode"},
    {"Order"}, {"Bypass"}, {"Pan L"}, {"Pan R"}, {"Invert"}, {"Low Cut"}, {"Hi Cut"},
};
// Used by two separate pairs of blocks, so an edit here changes the labels of all four filters at
// once.
static_assert(std::size(kFilterParams) == 14, "kFilterParams: slot count");

// Blocks 133, 134.
constexpr ParamName kDriveParams[] = {
    {"Type"},    {"Drive"},  {"Tone"},      {"Level"},    {"Mix"},  {"bp mode"},    {"Slew"},
    {"Bypass"},  {"LowCut"}, {"Hi Cut"},    {"ClipType"}, {"Bias"}, {"Bass"},       {"Mid"},
    {"MidFreq"}, {"Treble"}, {"BitReduce"}, {"InputSel"}, {"Bal"},  {"SampleRate"}, {"ClipShape"},
};
// The tone controls are not contiguous: Tone is slot 2, Bass and Mid are 12 and 13, and MidFreq at
// 14 separates them from Treble at 15.
static_assert(std::size(kDriveParams) == 21, "kDriveParams: slot count");

// Block 135.
constexpr ParamName kEnhancerParams[] = {
    {"Width"}, {"Depth"},  {"Low Cut"}, {"Hi Cut"}, {"Level"}, {"Bypass"},
    {"Type"},  {"Invert"}, {"Pan L"},   {"Pan R"},  {"Bal"},
};
// Type is slot 6 here, whereas many other tables start with it. Code cannot take parameter 0 for
// the type without looking at the block.
static_assert(std::size(kEnhancerParams) == 11, "kEnhancerParams: slot count");

// Blocks 137, 138.
constexpr ParamName kMixerParams[] = {
    {"Gain 1"}, {"Gain 2"}, {"Gain 3"}, {"Gain 4"}, {"Pan 1"},
    {"Pan 2"},  {"Pan 3"},  {"Pan 4"},  {"Master"}, {"OutMode"},
};
// Gain n is slot n - 1 and Pan n is slot n + 3, so channel 3 uses slots 2 and 6. Master and
// OutMode follow at 8 and 9.
static_assert(std::size(kMixerParams) == 10, "kMixerParams: slot count");

// Block 139.
constexpr ParamName kInputGateParams[] = {
    {"Thresh"}, {"Ratio"}, {"Release"}, {"Attack"}, {"InputZ"}, {"Level"}, kGap, {"Type"},
};
// Release comes before Attack here, at slots 2 and 3, while the table for blocks 150 and 151 has
// Attack at 1 and Release at 3. The gap at slot 6 keeps Type at 7.
static_assert(std::size(kInputGateParams) == 8, "kInputGateParams: slot count");

// Block 140.
constexpr ParamName kOutputParams[] = {
    {"Level 1"}, {"Level 2"}, {"Level 3"}, {"Level 4"}, {"Bal 1"},   {"Bal 2"}, {"Bal 3"},
    {"Bal 4"},   {"Main"},    {"Main"},    {"Main"},    {"Main"},    {"Main"},  {"Main"},
    {"Main"},    {"Main"},    {"Level"},   {"Pan"},     {"bp mode"}, kGap,
};
// Slots 8 to 15 all read Main, so a name does not identify a parameter and a search by text would
// find only one of the eight ids. The final gap at 19 is part of the count.
static_assert(std::size(kOutputParams) == 20, "kOutputParams: slot count");

// Block 142.
constexpr ParamName kSendParams[] = {
    {"SendLevel"},
    {"OutLevel"},
};
// With two slots this is the shortest table. Blocks that have no parameter table use kNoTable
// instead of an empty array, since C++ does not allow an array of zero length.
static_assert(std::size(kSendParams) == 2, "kSendParams: slot count");

// Block 143.
constexpr ParamName kReturnParams[] = {
    {"Mix"}, {"Level"}, {"Bal"}, {"bp mode"}, {"GlobMix"}, {"Bypass"},
};
// Bypass is the last slot, 5, so these ids run from 0 to 5 without a gap.
static_assert(std::size(kReturnParams) == 6, "kReturnParams: slot count");

// Blocks 144, 145.
constexpr ParamName kSynthParams[] = {
    {"Type 1"},  {"Freq 1"},  {"Track 1"},  {"Shift 1"},  {"Tune 1"},  {"Duty 1"},  {"Level 1"},
    {"Pan 1"},   {"Attack1"}, {"Filter 1"}, {"Q1"},       {"Type 2"},  {"Freq 2"},  {"Track 2"},
    {"Shift 2"}, {"Tune 2"},  {"Duty 2"},   {"Level 2"},  {"Pan 2"},   {"Attack2"}, {"Filter 2"},
    {"Q2"},      {"Spare 1"}, {"Mix"},      {"Level"},    {"Bal"},     {"bp mode"}, {"GlobMix"},
    {"Bypass"},  {"Type 3"},  {"Freq 3"},   {"Track 2"},  {"Shift 3"}, {"Tune 3"},  {"Duty 3"},
    {"Level 3"}, {"Pan 3"},   {"Attack3"},  {"Filter 3"}, {"Q3"},
};
// Three groups of eleven slots start at 0, 11 and 29. The shared entries from Spare 1 to Bypass
// fill slots 22 to 28, so a stride of 11 works only from the first group to the second: Shift 1 is
// 3, Shift 2 is 14, but Shift 3 is 32.
static_assert(std::size(kSynthParams) == 40, "kSynthParams: slot count");

// Block 146.
constexpr ParamName kVocoderParams[] = {
    {"InputSel"}, {"Bands"},    {"FrqMin"},   {"FrqMax"},   {"Shift"},    {"Freeze"},
    {"MastLvl"},  {"MastPan"},  {"Res"},      {"Attack"},   {"Release"},  {"HP Mix"},
    {"Mix"},      {"Level"},    {"Bal"},      {"bp mode"},  {"GlobMix"},  {"Level 1"},
    {"Level 2"},  {"Level 3"},  {"Level 4"},  {"Level 5"},  {"Level 6"},  {"Level 7"},
    {"Level 8"},  {"Level 9"},  {"Level 10"}, {"Level 11"}, {"Level 12"}, {"Level 13"},
    {"Level 14"}, {"Level 15"}, {"Level 16"}, {"Pan 1"},    {"Pan 2"},    {"Pan 3"},
    {"Pan 4"},    {"Pan 5"},    {"Pan 6"},    {"Pan 7"},    {"Pan 8"},    {"Pan 9"},
    {"Pan 10"},   {"Pan 11"},   {"Pan 12"},   {"Pan 13"},   {"Pan 14"},   {"Pan 15"},
    {"Pan 16"},   {"Bypass"},
};
// Level n is slot 16 + n and Pan n is slot 32 + n. Band 16 thus uses slots 32 and 48, and Bypass
// closes the table at 49.
static_assert(std::size(kVocoderParams) == 50, "kVocoderParams: slot count");

// Block 147.
constexpr ParamName kMegaTapParams[] = {
    {"InGain"},   {"MastLvl"},  {"Time"},     {"NumTaps"},  {"TimeShape"}, {"TimeAlpha"},
    {"AmpShape"}, {"AmpAlpha"}, {"PanShape"}, {"PanAlpha"}, {"Random"},    {"Mix"},
    {"Level"},    {"Bal"},      {"bp mode"},  {"GlobMix"},  {"Bypass"},
};
// The shape and alpha entries alternate: time uses slots 4 and 5, amp 6 and 7, pan 8 and 9.
static_assert(std::size(kMegaTapParams) == 17, "kMegaTapParams: slot count");

// Blocks 148, 149.
constexpr ParamName kCrossOverParams[] = {
    {"Freq"},     {"FrqMulti"}, {"LoLevel L"}, {"HiLevel L"}, {"LoLevel R"},
    {"HiLvel R"}, {"LoPan L"},  {"HiPan L"},   {"Lo Pan R"},  {"Hi Pan R"},
    {"Mix"},      {"Level"},    {"Bal"},       {"bp mode"},   {"Bypass"},
};
// Levels fill slots 2 to 5 and pans 6 to 9, both in the order low left, high left, low right, high
// right.
static_assert(std::size(kCrossOverParams) == 15, "kCrossOverParams: slot count");

// Blocks 150, 151.
constexpr ParamName kGateParams[] = {
    {"Thresh"}, {"Attack"}, {"Hold"},  {"Release"}, {"Ratio"},   {"SC Sel"}, {"Low Cut"},
    {"Hi Cut"}, {"Mix"},    {"Level"}, {"Bal"},     {"bp mode"}, {"Bypass"},
};
// Thirteen slots without a gap; Ratio comes at 4, after the timing entries, not at 1 as in the
// input gate table.
static_assert(std::size(kGateParams) == 13, "kGateParams: slot count");

// Block 152.
constexpr ParamName kRingModulatorParams[] = {
    {"Freq"},  {"FrqMult"}, {"Track"},   {"Hi Cut"},  {"Mix"},
    {"Level"}, {"Bal"},     {"bp mode"}, {"GlobMix"}, {"Bypass"},
};
// Bypass is slot 9, the last one, and Track at slot 2 comes straight after the two frequency
// entries.
static_assert(std::size(kRingModulatorParams) == 10, "kRingModulatorParams: slot count");

// Blocks 154, 155.
constexpr ParamName kMultiCompParams[] = {
    {"Freq 1"},   {"Freq 2"}, {"Thresh1"}, {"Ratio 1"}, {"Attack1"}, {"Release1"}, {"Level 1"},
    {"Detect 1"}, {"Mute 1"}, {"Thresh2"}, {"Ratio 2"}, {"Attack2"}, {"Release2"}, {"Level 2"},
    {"Detect 2"}, {"Mute 2"}, {"Thresh3"}, {"Ratio 3"}, {"Attack3"}, {"Release3"}, {"Level 3"},
    {"Detect 3"}, {"Mute 3"}, {"Mix"},     {"Level"},   {"Bal"},     {"bp mode"},  {"Bypass"},
};
// After the two frequencies, each band takes seven slots, so band b starts at 2 + 7 * (b - 1): 2,
// 9 and 16. Release3 is the fourth entry of its band, at 16 + 3 = 19. The shared entries start at
// 23.
static_assert(std::size(kMultiCompParams) == 28, "kMultiCompParams: slot count");

// Blocks 156, 157.
constexpr ParamName kQuadChorusParams[] = {
    {"MstrTime"},   {"MstrLvl"},    {"MstrPan"},    {"MstrRate"},   {"MstrDepth"}, {"Feedback"},
    {"Time 1"},     {"Time 2"},     {"Time 3"},     {"Time 4"},     {"Level 1"},   {"Level 2"},
    {"Level 3"},    {"Level 4"},    {"Pan 1"},      {"Pan 2"},      {"Pan 3"},     {"Pan 4"},
    {"Depth 1"},    {"Depth 2"},    {"Depth 3"},    {"Depth 4"},    {"Morph1"},    {"Morph2"},
    {"Morph3"},     {"Morph4"},     {"LFOType 1"},  {"LFOType 2"},  {"LFOType 3"}, {"LFOType 4"},
    {"RateMult 1"}, {"RateMult 2"}, {"RateMult 3"}, {"RateMult 4"}, {"MstrDepth"}, {"InpMode"},
    {"M.Depth"},    {"WideMode"},   {"M.Phase"},    {"Mix"},        {"Level"},     {"Bal"},
    {"bp mode"},    {"GlobMix"},    {"Bypass"},     {"Hi Cut"},
};
// Slots 6 to 33 are seven groups of four, with voice v of group g (from 0) at 6 + 4 * g + v - 1.
// Depth is group 3, so Depth 2 is slot 19.
static_assert(std::size(kQuadChorusParams) == 46, "kQuadChorusParams: slot count");

// Blocks 158, 159.
constexpr ParamName kResonatorParams[] = {
    {"Type"},    {"ChordType"}, {"InpGain"},   {"Freq"},    {"MstrFreq"}, {"MstrLvl"},
    {"MstrPan"}, {"MstrFdBck"}, {"Freq 1"},    {"Freq 2"},  {"Freq 3"},   {"Freq 4"},
    {"FdBack1"}, {"FdBack2"},   {"FdBack3"},   {"FdBack4"}, {"Loc 1"},    {"Loc 2"},
    {"Loc 3"},   {"Loc 4"},     {"Q1"},        {"Q2"},      {"Q3"},       {"Q4"},
    {"Level 1"}, {"Level 2"},   {"Level 3"},   {"Level 4"}, {"Pan 1"},    {"Pan 2"},
    {"Pan 3"},   {"Pan 4"},     {"Mix"},       {"Level"},   {"Bal"},      {"bp mode"},
    {"GlobMix"}, {"Bypass"},    {"InputMode"},
};
// Slots 8 to 31 are six groups of four, with string of digits v in group g (from 0) at 8 + 4 * g +
// v - 1. Level is group 4, so Level 3 is slot 26.
static_assert(std::size(kResonatorParams) == 39, "kResonatorParams: slot count");

// Block 169.
constexpr ParamName kLooperParams[] = {
    {"Mix"},       {"Level"},     {"Pan"},       {"bp mode"},  {"Bypass"}, {"OverDubMix"},
    {"Thresh"},    {"ThreshLev"}, {"Mode"},      {"Quantize"}, {"Stop"},   {"Start"},
    {"PlayImmed"}, {"Rec Beats"}, kGap,          {"Record"},   {"Play"},   {"Once"},
    {"Dub"},       {"Reverse"},   {"HalfSpeed"}, {"Undo"},
};
// The gap at slot 14 separates Rec Beats at 13 from Record at 15. Closing it would move the labels
// from Record to Undo down by one id.
static_assert(std::size(kLooperParams) == 22, "kLooperParams: slot count");

// ---------------------------------------------------------------------------
// Which table belongs to which block.

struct ParamTableRef
{
    // Points at the first element of one of the static tables above and owns nothing. It is null
    // only in kNoTable, which is how a block without parameters is recognised.
    const ParamName *names;
    // Counts slots, gaps included, and not bytes; paramNameTable does the conversion.
    int slotCount;
};

// Taking the array by reference lets the compiler deduce N, so the count stored with a table
// cannot drift from its real size. Passed as a plain pointer, the array would lose its length.
template<std::size_t N>
constexpr ParamTableRef tableOf(const ParamName (&names)[N])
{
    // The cast is needed because N is a std::size_t, and brace initialisation of an int member
    // rejects narrowing unless the constant is known to fit.
    return {names, static_cast<int>(N)};
}

// Holds the place of blocks 136, 141 and 170. Leaving such an entry out would move each later
// block onto its neighbour's table.
constexpr ParamTableRef kNoTable{nullptr, 0};

// Indexed by block id - Catalogue::kFirstBlockId.
constexpr ParamTableRef kBlockParamTables[] = {
    tableOf(kCompressorParams), // 100 Comp 1
    tableOf(kCompressorParams), // 101 Comp 2
    tableOf(kGraphicEqParams), // 102 GraphicEQ 1
    tableOf(kGraphicEqParams), // 103 GraphicEQ 2
    tableOf(kParametricEqParams), // 104 ParaEQ 1
    tableOf(kParametricEqParams), // 105 ParaEQ 2
    tableOf(kAmpParams), // 106 Amp 1
    tableOf(kAmpParams), // 107 Amp 2
    tableOf(kCabinetParams), // 108 Cab 1
    tableOf(kCabinetParams), // 109 Cab 2
    tableOf(kReverbParams), // 110 Reverb 1
    tableOf(kReverbParams), // 111 Reverb 2
    tableOf(kDelayParams), // 112 Delay 1
    tableOf(kDelayParams), // 113 Delay 2
    tableOf(kMultiTapParams), // 114 MultiTap 1
    tableOf(kMultiTapParams), // 115 MultiTap 2
    tableOf(kChorusParams), // 116 Chorus 1
    tableOf(kChorusParams), // 117 Chorus 2
    tableOf(kFlangerParams), // 118 Flanger 1
    tableOf(kFlangerParams), // 119 Flanger 2
    tableOf(kRotaryParams), // 120 Rotary 1
    tableOf(kRotaryParams), // 121 Rotary 2
    tableOf(kPhaserParams), // 122 Phaser 1
    tableOf(kPhaserParams), // 123 Phaser 2
    tableOf(kWahParams), // 124 Wah 1
    tableOf(kWahParams), // 125 Wah 2
    tableOf(kFormantParams), // 126 Formant
    tableOf(kVolumeParams), // 127 Volume 1
    tableOf(kTremoloParams), // 128 Tremolo 1
    tableOf(kTremoloParams), // 129 Tremolo 2
    tableOf(kPitchParams), // 130 Pitch 1
    tableOf(kFilterParams), // 131 Filter 1
    tableOf(kFilterParams), // 132 Filter 2
    tableOf(kDriveParams), // 133 Drive 1
    tableOf(kDriveParams), // 134 Drive 2
    tableOf(kEnhancerParams), // 135 Enhancer
    kNoTable, // 136 Loop
    tableOf(kMixerParams), // 137 Mixer 1
    tableOf(kMixerParams), // 138 Mixer 2
    tableOf(kInputGateParams), // 139 Input Gate
    tableOf(kOutputParams), // 140 Out
    kNoTable, // 141 Ctrl
    tableOf(kSendParams), // 142 Send
    tableOf(kReturnParams), // 143 Return
    tableOf(kSynthParams), // 144 Synth 1
    tableOf(kSynthParams), // 145 Synth 2
    tableOf(kVocoderParams), // 146 Vocoder
    tableOf(kMegaTapParams), // 147 MegaTap
    tableOf(kCrossOverParams), // 148 CrossOver 1
    tableOf(kCrossOverParams), // 149 CrossOver 2
    tableOf(kGateParams), // 150 Gate 1
    tableOf(kGateParams), // 151 Gate 2
    tableOf(kRingModulatorParams), // 152 Ring Mod
    tableOf(kPitchParams), // 153 Pitch 2
    tableOf(kMultiCompParams), // 154 MultiComp 1
    tableOf(kMultiCompParams), // 155 MultiComp 2
    tableOf(kQuadChorusParams), // 156 QuadChorus1
    tableOf(kQuadChorusParams), // 157 QuadChorus2
    tableOf(kResonatorParams), // 158 Resonator 1
    tableOf(kResonatorParams), // 159 Resonator 2
    tableOf(kGraphicEqParams), // 160 GraphicEQ 3
    tableOf(kGraphicEqParams), // 161 GraphicEQ 4
    tableOf(kParametricEqParams), // 162 ParaEQ 3
    tableOf(kParametricEqParams), // 163 ParaEQ 4
    tableOf(kFilterParams), // 164 Filter 3
    tableOf(kFilterParams), // 165 Filter 4
    tableOf(kVolumeParams), // 166 Volume 2
    tableOf(kVolumeParams), // 167 Volume 3
    tableOf(kVolumeParams), // 168 Volume 4
    tableOf(kLooperParams), // 169 Looper
    kNoTable, // 170 ToneMatch
};
// Makes every index that isNamedBlock accepts valid for this array as well as for blockNames. Only
// the number is compared, so the block order of the two arrays has to be kept in step by hand.
static_assert(std::size(kBlockParamTables) == Catalogue::kBlockCount,
              "one table reference per named block");

// Text of a zero-padded single-byte name field, up to its first zero byte.
template<std::size_t N>
QString nameText(const char (&text)[N])
{
    // The search for the zero byte is limited to N, so a field filled to its last byte is not read
    // past its end. For "Comp 1" the length is 6, and the padding does not reach the QString,
    // which holds its own copy.
    return QString::fromLatin1(text, static_cast<int>(qstrnlen(text, N)));
}

// Guards both block-indexed arrays. It must pass before kFirstBlockId is subtracted, since a
// smaller id would give a negative index.
bool isNamedBlock(int id)
{
    // Both ends are included: 100 and 170 pass and map to indexes 0 and 70, while 99 and 171 fail.
    return id >= Catalogue::kFirstBlockId && id <= Catalogue::kLastBlockId;
}

} // namespace

// Returns a null QString for an id that is neither special nor in the named range, so callers can
// tell an unknown block from a known one.
QString blockName(uint8_t id)
{
    // The two special ids have no entry in blockNames, so they are answered before the range test
    // and the array access.
    if (id == Catalogue::kTempoBlock)
        return QStringLiteral("TEMPO");
    if (id == Catalogue::kMidiCcBlock)
        return QStringLiteral("MIDI CC");
    if (!isNamedBlock(id))
        return QString();
    return nameText(blockNames[id - Catalogue::kFirstBlockId].text);
}

// Hands out a pointer into static storage that stays valid for the whole run and must not be
// freed. On false, neither output is written, so the caller's variables keep their earlier values.
bool paramNameTable(uint8_t blockId, const ParamName **table, int *byteLength)
{
    if (!isNamedBlock(blockId))
        return false;
    const ParamTableRef &ref = kBlockParamTables[blockId - Catalogue::kFirstBlockId];
    // Having a name does not imply having parameters: block 136 passes the range test and
    // blockName gives Loop, yet this function returns false for it.
    if (ref.names == nullptr)
        return false;
    // Each output is optional, and a caller that needs only the size or only the table can pass
    // null for the other.
    if (table)
        *table = ref.names;
    // The size is in bytes, so a caller must divide by sizeof(ParamName) to get the number of ids.
    // For block 100 that gives 20 again.
    if (byteLength)
        *byteLength = ref.slotCount * static_cast<int>(sizeof(ParamName));
    return true;
}

// The id is a signed int, so both ends need checking before it is used as an index: -1 and 47 both
// give a null QString, while 46 gives Tuner.
QString actionName(int id)
{
    if (id < 0 || id >= Catalogue::kActionCount)
        return QString();
    return nameText(actionNames[id].text);
}
