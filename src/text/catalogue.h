// Every text the user reads, named, Russian beside English: window captions and labels, menu
// items, hints, message boxes, units, the plot's labels, the check's findings and the command
// line's messages. Keys, file names and the contents of data and design files are not texts of
// the interface and are not here. "%1", "%2", ... stand for the values Fill puts in.
#pragma once

#include <array>

#include "text/text.h"

// X(name, Russian, English), in the order of the program's layers and windows.
// clang-format off
#define ZAVERIN_TEXTS(X)                                                                           \
    /* --- Captions of message boxes --- */                                                        \
    X(kWarningCaption, "Внимание!", "Warning!")                                                    \
    X(kErrorCaption, "Ошибка!", "Error!")                                                          \
                                                                                                   \
    /* --- Buttons of message boxes (the Qt backend) --- */                                        \
    X(kOkButton, "ОК", "OK")                                                                       \
    X(kCancelButton, "Отмена", "Cancel")                                                           \
                                                                                                   \
    /* --- Main window: buttons --- */                                                             \
    X(kMainCaption,                                                                                \
      "Zaverin - Расчет резонансных цепей резонансного полумостового преобразователя (Версия 2000)",\
      "Zaverin - Resonant tank design for an LLC half-bridge converter (Version 2000)")            \
    X(kBtnLoadText, "Загрузить", "Load")                                                           \
    X(kBtnSaveText, "Сохранить", "Save")                                                           \
    X(kBtnCalculateText, "Рассчитать", "Calculate")                                                \
    X(kBtnExitText, "Выход", "Exit")                                                               \
                                                                                                   \
    /* --- Main window: inputs --- */                                                              \
    X(kGroupInputs, "Входные данные", "Input data")                                                \
    X(kLabelBm, "Амплитуда индукции, Т", "Peak flux density, T")                                   \
    X(kLabelFr, "Резонансная частота, кГц", "Resonant frequency, kHz")                             \
    X(kLabelKL, "Отношение индуктивностей Lm/Lr", "Inductance ratio Lm/Lr")                        \
    X(kLabelKi, "Рабочее время (duty cycle), макс.", "Duty cycle, max.")                           \
    X(kRadioTL494Text, "TL494 и т.п.", "TL494 etc.")                                               \
    X(kRadioIR2153Text, "IR2153 и т.п.", "IR2153 etc.")                                            \
    X(kLabelDtime, "Мертвое время (dead time), мксек", "Dead time, µs")                            \
    X(kLabelRds, "Сопротивление канала Rds(on), Ом", "On-resistance Rds(on), Ω")                 \
    X(kLabelUnas, "Напряжение насыщения Uнас., В", "Saturation voltage Vsat, V")                   \
    X(kRadioUnasText, "Uнас.", "Vsat")                                                             \
    X(kRadioRdsText, "Rds(on)", "Rds(on)")                                                         \
    X(kLabelKo, "Коэффициент заполнения окна", "Window fill factor")                               \
    X(kLabelJ, "Плотность тока, А/мм2", "Current density, A/mm²")                                  \
    X(kLabelSupply, "Питание (мин., ном., макс.), В", "Supply (min., nom., max.), V")                 \
    X(kRadioDcText, "Постоянное", "DC")                                                            \
    X(kRadioMainsText, "Сетевое", "Mains")                                                      \
    X(kLabelOutput, "Выходные характеристики преобразователя", "Converter output")                 \
    X(kLabelU2, "Номинальное напряжение, В", "Rated voltage, V")                                   \
    X(kLabelI2, "Номинальный ток, А", "Rated current, A")                                          \
    X(kLabelUd, "Прямое падение на диодах, В", "Diode forward drop, V")                            \
    X(kLabelRectifier, "Выпрямление:", "Rectifier:")                                               \
    X(kLabelRect0, "Однополярн. со средней точкой", "Single output, centre tap")                   \
    X(kLabelRect1, "Двухполярн. со средней точкой", "Dual output, centre tap")                     \
    X(kLabelRect2, "Мостовое", "Bridge")                                                           \
    X(kLabelWireDiameters, "Диаметр провода (желаемый)", "Wire diameter (desired)")                \
    X(kCheckUseDiametersText, "Использовать диаметры проводов", "Use wire diameters")        \
                                                                                                   \
    /* --- Main window: gap or AL --- */                                                           \
    X(kRadioGapText, "Величина немагнитного зазора, мм", "Non-magnetic gap, mm")                            \
    X(kRadioALText, "Индуктивность сердечника (AL), нГн/виток^2",                                  \
      "Core inductance factor (AL), nH/turn²")                                                           \
    X(kGapCaption, "Требуемый немагнитный зазор, не менее", "Required non-magnetic gap, at least")          \
    X(kAlCaption, "Требуемая величина AL, не более", "Required AL, at most")                       \
                                                                                                   \
    /* --- Main window: results --- */                                                             \
    X(kGroupResults, "Результаты расчета", "Results")                                              \
    X(kResultAL, "Индуктивность сердечника (AL), нГн/виток^2", "Core inductance factor (AL), nH/turn²")\
    X(kResultBcalc, "Амплитуда индукции", "Peak flux density")                                     \
    X(kResultPcore, "Мощность потерь в магнитопроводе", "Core loss")                               \
    X(kResultPgab, "Габаритная мощность трансформатора", "Transformer rating")               \
    X(kResultPload, "Потребляемая нагрузкой мощность", "Load power")                               \
    X(kResultN1, "Число витков первичной обмотки", "Primary turns")                                \
    X(kResultWire, "Диаметр провода х число жил", "Wire diameter x strands")                       \
    X(kResultN2, "Число витков вторичной обмотки", "Secondary turns")                              \
    X(kResultKfill, "Коэффициент заполнения окна", "Window fill factor")                           \
    X(kResultLm, "Индуктив. намагнич. первич. обмотки Lm", "Magnetizing inductance Lm")            \
    X(kResultLr, "Резонансная индуктивность Lr", "Resonant inductance Lr")                         \
    X(kResultLmLr, "Полная индуктивность первичной обмотки  Lm+Lr",                                \
      "Total primary inductance  Lm+Lr")                                                           \
    X(kResultKLres, "Отношение индуктивностей Lm/Lr", "Inductance ratio Lm/Lr")                    \
    X(kResultCr, "Емкость резонансного конденсатора", "Resonant capacitance")                      \
    X(kResultFmin, "Минимальная рабочая частота", "Minimum operating frequency")                   \
    X(kResultQmax, "Добротность максимальная", "Maximum quality factor")                           \
    X(kResultDskin, "Диаметр провода по скин-эффекту", "Wire diameter for the skin effect")             \
                                                                                                   \
    /* --- Units --- */                                                                            \
    X(kUnitMm, "мм", "mm")                                                                         \
    X(kUnitMm2, "мм2", "mm²")                                                                      \
    X(kUnitCm3, "см3", "cm³")                                                                      \
    X(kUnitTesla, "T", "T")                                                                        \
    X(kUnitWatt, "Вт", "W")                                                                        \
    X(kUnitNanofarad, "нФ", "nF")                                                                  \
    X(kUnitKilohertz, "кГц", "kHz")                                                                \
    X(kUnitMillihenry, "мГн", "mH")                                                                \
    X(kUnitMicrohenry, "мкГн", "µH")                                                               \
                                                                                                   \
    /* --- Main window: the core --- */                                                            \
    X(kGroupCore, "Сердечник", "Core")                                                             \
    X(kLabelShape, "Форма", "Shape")                                                               \
    X(kShapeE, "E", "E")                                                                           \
    X(kShapeEI, "ЕI", "EI")                                                                        \
    X(kShapeER, "ER", "ER")                                                                        \
    X(kShapeETD, "ETD", "ETD")                                                                     \
    X(kShapeR, "R", "R")                                                                           \
    X(kShapeOther, "Другая", "Other")                                                              \
    X(kLabelMaterial, "Материал", "Material")                                                      \
    X(kLabelDimensions, "Размеры магнитопровода:", "Core dimensions:")                             \
    X(kDimA, "A, мм", "A, mm")                                                                     \
    X(kDimB, "B, мм", "B, mm")                                                                     \
    X(kDimC, "C, мм", "C, mm")                                                                     \
    X(kDimD, "D, мм", "D, mm")                                                                     \
    X(kDimH, "H, мм", "H, mm")                                                                     \
    X(kDimh, "h, мм", "h, mm")                                                                     \
    X(kDimI, "I, мм", "I, mm")                                                                     \
    X(kLabelCoreData, "Данные магнитопровода:", "Core data:")                                      \
    X(kLabelMu, "Эффективная проницаемость", "Effective permeability")                             \
    X(kLabelAe, "Площадь сечения сердечника, Ae", "Cross-section area Ae")                         \
    X(kLabelAn, "Площадь окна сердечника, An", "Window area An")                                   \
    X(kLabelLe, "Длина средней линии сердечника, le", "Mean path length le")                       \
    X(kLabelVe, "Объем сердечника, Ve", "Core volume Ve")                                          \
    X(kCheckAddByDimensionsText, "Добавление в базу (ввод размеров)", "Add to database (by dimensions)")\
    X(kCheckAddByDataText, "Добавление в базу (ввод данных)", "Add to database (by data)")         \
    X(kBtnAddToBaseText, "Добавить в базу", "Add to database")                                     \
    X(kBtnDeleteFromBaseText, "Удалить из базы", "Delete from database")                           \
                                                                                                   \
    /* --- Other windows --- */                                                                    \
    X(kAboutCaption, "О программе", "About")                                                       \
    X(kAboutTitle,                                                                                 \
      "Zaverin - Расчет трансформатора и резонансных цепей резонансного полумостового "            \
      "преобразователя",                                                                           \
      "Zaverin - Transformer and resonant tank design for an LLC half-bridge converter")           \
    X(kAboutVersion, " Версия 2.1.0.0", " Version 2.1.0.0")                                        \
    X(kAboutDate, "18.08.2014", "18.08.2014")                                                      \
    X(kOkButtonLatin, "OK", "OK")                                                                        \
    X(kHelpCaption, "Помощь", "Help")                                                              \
    X(kOpenPickerCaption, "Открыть файл...", "Open file...")                                       \
    X(kOpenButton, "Открыть", "Open")                                                              \
    X(kOpenFileLabel, "Открыть файл:", "Open file:")                                               \
    X(kSavePickerCaption, "Сохранить как...", "Save as...")                                        \
    X(kSaveButton, "Сохранить", "Save")                                                            \
    X(kSaveNameLabel, "Имя файла для сохранения:", "File name to save as:")                        \
    X(kSchematicCaption, "Типовая схема резонансного полумостового преобразователя",               \
      "Typical LLC half-bridge converter schematic")                                               \
    X(kPlotCaption, "Передаточная характеристика", "Transfer characteristic")                      \
                                                                                                   \
    /* --- Menu of the main window and of the plot --- */                                         \
    X(kMenuTransferPlot, "Передаточная характеристика", "Transfer characteristic")                 \
    X(kMenuHelp, "Помощь", "Help")                                                                 \
    X(kMenuSchematic, "Типовая схема резонансного полумостового преобразователя",                  \
      "Typical LLC half-bridge converter schematic")                                               \
    X(kMenuAbout, "О программе...", "About...")                                                    \
    X(kMenuCopyPlot, "Копировать", "Copy")                                                         \
    X(kMenuSavePlotAs, "Сохранить как...", "Save as...")                                           \
                                                                                                   \
    /* --- Hints of the main window --- */                                                         \
    X(kHintBm,                                                                                     \
      "Потери в сердечнике зависят от сочетания индукции и частоты.\nПри большой частоте и большой индукции потери окажутся на столько большими, что нагрев сердечника превысит разумные пределы.\nПоэтому программа сама ограничивает максимальную индукцию в зависимости от введенного значения частоты.",\
      "Core loss depends on the combination of flux density and frequency.\nAt a high frequency and a high flux density the loss becomes so large that the core heats beyond reasonable limits.\nThe program therefore limits the maximum flux density itself according to the frequency entered.")\
    X(kHintFr,                                                                                     \
      "Для ШИМ-контроллеров задается частота, равная половине частоты задающего генератора микросхемы. Импульсы задающего генератора подаются на выходы по очереди, поэтому частота на каждом выходе (и на трансформаторе) в 2 раза ниже частоты задающего генератора.\nМикросхемы IR2153, и подобные ей этого семейства микросхем, не являются ШИМ-контроллерами, и частота на их выходах равна частоте задающего генератора.",\
      "For PWM controllers enter half the frequency of the chip's oscillator. The oscillator's pulses go to the outputs in turn, so the frequency at each output (and at the transformer) is half the oscillator frequency.\nThe IR2153 and similar chips of its family are not PWM controllers: the frequency at their outputs equals the oscillator frequency.")\
    X(kHintKi,                                                                                     \
      "Это поле используется для TL494 и ей подобных микросхем, у которых максимальный рабочий цикл (duty cicle) не зависит от частоты.",\
      "This field is used for the TL494 and similar chips whose maximum duty cycle does not depend on the frequency.")\
    X(kHintDtime,                                                                                  \
      "Это поле используется для микросхем, у которых мертвое время (dead time) либо фиксированное, как у IR2153, либо задается внешними элементами, как у SG3525, и не зависит от частоты.",\
      "This field is used for chips whose dead time is either fixed, as in the IR2153, or set by external parts, as in the SG3525, and does not depend on the frequency.")\
    X(kHintRds, "В это поле следует ввести сопротивление открытого канала Rds(on).",               \
      "Enter the on-state channel resistance Rds(on) here.")                                       \
    X(kHintUnas, "В это поле следует ввести напряжение насыщения биполярных или IGBT транзисторов.",\
      "Enter the saturation voltage of bipolar or IGBT transistors here.")                         \
    X(kHintKo, "Коэффициент заполнения окна характеризует, какую часть окна сердечника займет медь всех обмоток.",\
      "The window fill factor is the part of the core window that the copper of all windings takes up.")\
    X(kHintJ, "Плотность тока зависит от условий охлаждения и от размеров сердечника.",            \
      "The current density depends on the cooling and on the size of the core.")                   \
    X(kHintTL494,                                                                                  \
      "Этот переключатель используется для TL494 и ей подобных микросхем, у которых максимальный рабочий цикл (duty cicle) не зависит от частоты.",\
      "This switch is used for the TL494 and similar chips whose maximum duty cycle does not depend on the frequency.")\
    X(kHintIR2153,                                                                                 \
      "Этот переключатель используется для микросхем, у которых мертвое время (dead time) либо фиксированное, как у IR2153, либо задается внешними элементами, как у SG3525, и не зависит от частоты.",\
      "This switch is used for chips whose dead time is either fixed, as in the IR2153, or set by external parts, as in the SG3525, and does not depend on the frequency.")\
    X(kHintRadioUnas, "Этот переключатель используется для биполярных или IGBT транзисторов.",     \
      "This switch is used for bipolar or IGBT transistors.")                                      \
    X(kHintRadioRds,                                                                               \
      "Этот переключатель используется для полевых транзисторов. При этом в напряжение насыщения выводится расчетная величина падения напряжения на транзисторе",\
      "This switch is used for MOSFETs. The saturation voltage field then shows the computed voltage drop across the transistor")\
    X(kHintD11, "Желаемый диаметр провода первичной обмотки.",                                     \
      "Desired wire diameter of the primary winding.")                                             \
    X(kHintCore,                                                                                   \
      "При добавлении сердечника в базу в поле комбинированного списка вводится назавание нового сердечника.\nНет необходимости самостоятельно приписывать к названию сердечника префикс его формы и название материала сердечника.\nПрефикс формы сердечника и название материала дописываются программой автоматически.",\
      "When a core is added to the database, type the new core's name into the combo box field.\nThere is no need to add the shape prefix or the material name to the core's name yourself.\nThe program adds the shape prefix and the material name automatically.")\
    X(kHintAddByDimensions,                                                                        \
      "Ввод размеров используется для сердечников простой геометрической формы, таких, как кольцо или Ш-образных.\nХотя я сделал расчет данных сердечника по геометрическим размерам, результаты такого расчета получаются не точными, так как данные от производителей несколько отличаются от прямого расчета по геометрическим размерам.",\
      "Entry by dimensions is meant for cores of a simple geometric shape, such as rings or E cores.\nThe core data computed from the dimensions are approximate: manufacturers' data differ somewhat from a direct calculation from the geometry.")\
    X(kHintAddByData,                                                                              \
      "Ввод данных применяется при сложной геометрической форме, когда невозможен расчет данных по геометрическим размерам.\nВ случае отсутствия в документации производителя площади окна бобины под намотку, рассчитать площадь окна самостоятельно.\nПри отстствии в информации производителя объема сердечника, объем легко считается самостоятельно. Объем равен произведению площади сечения сердечника на длину средней магнитной линии.",\
      "Entry by data is used for complex shapes whose data cannot be computed from the dimensions.\nIf the manufacturer's data sheet does not give the winding area of the bobbin, compute the window area yourself.\nIf it does not give the core volume, the volume is easy to compute: it is the cross-section area times the mean magnetic path length.")\
    X(kHintShapeOther, "При выборе формы сердечника \"Другая\" данные взять из документации производителя.",\
      "For the core shape \"Other\" take the data from the manufacturer's data sheet.")           \
    X(kHintSave,                                                                                   \
      "Сохранение исходных данных в файл с расширеним .sav во внутреннем формате данных для последующего использования.",\
      "Saves the input data to a .sav file in the program's own format for later use.")            \
    X(kHintLoad, "Загрузка сохраненных исходных данных из файла с расширеним .sav",                \
      "Loads saved input data from a .sav file")                                                   \
                                                                                                   \
    /* --- The calculation's warnings --- */                                                       \
    X(kDropTooLargeMessage,                                                                        \
      "Падение на транзисторах слишком велико.\nНеправильно выбраны транзисторы.\n"                \
      "Велико сопротивление канала\nили напряжение насыщения.",                                    \
      "The voltage drop across the transistors is too large.\nThe transistors are chosen wrongly.\n"\
      "The channel resistance\nor the saturation voltage is too high.")                            \
    X(kAlTooLargeMessage,                                                                          \
      "Заданная величина индуктивности сердечника велика.\nИндуктивности сердечника будет "        \
      "установлена равной максимальному требуемому значению.",                                     \
      "The given inductance factor of the core is too large.\nIt will be set to the largest "      \
      "value required.")                                                                           \
    X(kGapTooSmallMessage,                                                                         \
      "Заданная величина зазора не достаточна.\nВеличина зазора будет установлена равной "         \
      "минимальному требуемому значению.",                                                         \
      "The given air gap is not sufficient.\nIt will be set to the smallest value required.")      \
    X(kDiameterReplacedMessage,                                                                    \
      "Указанный желаемый диаметр %1 мм заменен на ближайший стандартный диаметр %2 мм",           \
      "The desired diameter %1 mm has been replaced by the nearest standard diameter %2 mm")       \
                                                                                                   \
    /* --- Reference data --- */                                                                   \
    X(kWireFileMissingMessage,                                                                     \
      "В папке с программой отсутствует файл таблицы стандартных проводов Wire.txt!",              \
      "The program's folder has no table of standard wires, Wire.txt!")                            \
    X(kWireFileOverCapacityMessage,                                                                \
      "В файле Wire.txt указано больше 100 проводов: используются первые 100.",                    \
      "Wire.txt lists more than 100 wires: the first 100 are used.")                               \
    X(kCoreDatabaseMissingMessage,                                                                 \
      "В папке с программой отсутствует файл базы данных сердечников!",                            \
      "The program's folder has no core database file!")                                           \
    X(kMaterialsListMissingMessage,                                                                \
      "В папке с программой отсутствует файл перечня применяемых в программе материалов.",         \
      "The program's folder has no list of the materials the program uses.")                       \
    X(kMaterialFileMissingMessage, "В папке с программой отсутствует файл %1",                     \
      "The program's folder has no file %1")                                                       \
    X(kBracketsInNameMessage,                                                                      \
      " Название сердечника не может содержать квадратные скобки \"[\" и \"]\": ими в базе "       \
      "отмечаются названия сердечников",                                                           \
      " A core's name cannot contain the square brackets \"[\" and \"]\": they mark the core "     \
      "names in the database")                                                                     \
    X(kUnencodableInNameMessage,                                                                   \
      " Символ \"%1\" в названии сердечника нельзя записать в файл базы данных (кодировка "        \
      "Windows-1251)",                                                                             \
      " The character \"%1\" in the core's name cannot be written to the database file "           \
      "(Windows-1251 encoding)")                                                                   \
                                                                                                   \
    /* --- Files --- */                                                                            \
    X(kReasonNoSpace, "на диске нет места", "the disk is full")                                    \
    X(kReasonQuota, "превышена дисковая квота", "the disk quota is exceeded")                      \
    X(kReasonAccess, "нет прав доступа", "permission denied")                                      \
    X(kReasonReadOnly, "диск доступен только для чтения", "the disk is read-only")                 \
    X(kReasonNoFolder, "папка не найдена", "the folder does not exist")                            \
    X(kReasonNotFolder, "путь к файлу проходит через файл, а не через папку",                      \
      "the path runs through a file, not a folder")                                                \
    X(kReasonIsFolder, "под этим именем находится папка", "a folder has this name")                \
    X(kReasonNameTooLong, "слишком длинное имя файла", "the file name is too long")                \
    X(kReasonIo, "ошибка ввода-вывода", "input/output error")                                      \
    X(kReasonInterrupted, "запись прервана", "the write was cut short")                            \
    X(kReadErrorMessage, "Ошибка чтения файла «%1»: %2.", "Error reading file «%1»: %2.")          \
    X(kWriteErrorMessage, "Не удалось записать файл «%1»: %2. Файл на диске не изменён.",          \
      "Could not write file «%1»: %2. The file on disk is unchanged.")                             \
    X(kFileTooLargeMessage, "Файл «%1» слишком велик (%2 байт): допускается не более %3 МБ.",      \
      "File «%1» is too large (%2 bytes): at most %3 MB is allowed.")                              \
    X(kWriteProtectedMessage,                                                                      \
      "Файл «%1» защищён от записи и не может быть перезаписан. Файл на диске не изменён.",        \
      "File «%1» is write-protected and cannot be replaced. The file on disk is unchanged.")       \
    X(kUnterminatedValueMessage,                                                                   \
      "В файле «%1» значение ключа «%2» не завершено концом строки (CR).",                         \
      "In file «%1» the value of key «%2» is not terminated by a line end (CR).")                  \
    X(kUnencodableMessage,                                                                         \
      "Файл «%1» не записан: символ «%2» нельзя записать в кодировке Windows-1251. "               \
      "Замените его и повторите.",                                                                 \
      "File «%1» was not written: the character «%2» has no Windows-1251 form. "                   \
      "Replace it and try again.")                                                                 \
                                                                                                   \
    /* --- Main window's messages --- */                                                           \
    X(kExitWriteFailedQuestion,                                                                    \
      "Исходные данные не удалось сохранить для следующего запуска.\n"                             \
      "Закрыть программу без сохранения?",                                                         \
      "The input data could not be saved for the next start.\n"                                    \
      "Close the program without saving?")                                                         \
    X(kNoMaterialInDesignMessage, "В загруженном файле не указан материал сердечника.",            \
      "The loaded file does not name the core material.")                                          \
    X(kDesignMaterialMissingMessage,                                                               \
      "В папке с программой отсутствует файл %1 материала загруженного проекта.",                  \
      "The program's folder has no file %1 for the material of the loaded design.")                \
    X(kDesignMaterialIncompleteMessage,                                                            \
      "Файл %1 материала загруженного проекта не содержит всех данных материала.",                 \
      "File %1 of the loaded design's material does not hold all the material's data.")            \
    X(kKeptMaterialMessage, "%1\nРасчет будет выполнен с прежним материалом %2.",                  \
      "%1\nThe calculation will use the previous material %2.")                                    \
    X(kNoNameMessage, " Вы забыли перед добавлением ввести название сердечника",                   \
      " You forgot to enter the core's name before adding it")                                     \
    X(kMaterialQuestion,                                                                           \
      " А не забыли ли Вы перед добавлением выбрать материал?\nЕсли забыли, нажмите \"Отмена\"",   \
      " Did you remember to choose the material before adding?\nIf not, press \"Cancel\"")         \
    X(kNoMuMessage, " Вы забыли перед добавлением ввести магнитную проницаемость",                 \
      " You forgot to enter the permeability before adding")                                       \
    X(kNoDimensionsMessage, " Вы забыли перед добавлением ввести все размеры",                     \
      " You forgot to enter all the dimensions before adding")                                     \
    X(kNoDataMessage, " Вы забыли перед добавлением ввести все данные",                            \
      " You forgot to enter all the data before adding")                                           \
    X(kNoFormulaMessage,                                                                           \
      " Для сердечников формы \"Другая\" нет расчета по размерам.\nДобавьте такой сердечник с "    \
      "вводом данных",                                                                             \
      " Cores of the shape \"Other\" cannot be computed from dimensions.\nAdd such a core by "     \
      "entering its data")                                                                         \
    X(kBracketsInDataMessage,                                                                      \
      " Данные сердечника не могут содержать квадратные скобки \"[\" и \"]\": ими в базе "         \
      "отмечаются названия сердечников",                                                           \
      " The core's data cannot contain the square brackets \"[\" and \"]\": they mark the core "   \
      "names in the database")                                                                     \
    X(kShapePrefixInDataMessage,                                                                   \
      " Данные сердечника не могут содержать сочетания букв \"E \", \"EI\", \"ER\" и \"ETD\": "    \
      "с них в базе начинаются названия сердечников",                                              \
      " The core's data cannot contain the letters \"E \", \"EI\", \"ER\" and \"ETD\": the core "  \
      "names in the database begin with them")                                                     \
    X(kDeleteQuestion, "Вы уверены в удалении этого сердечника из базы?",                          \
      "Are you sure you want to delete this core from the database?")                              \
    X(kUnlistableNameMessage,                                                                      \
      " Сердечник %1 не попал бы ни в один список сердечников.\nИзмените его название",            \
      " The core %1 would appear in no list of cores.\nChange its name")                           \
    X(kAlreadyInBaseMessage,                                                                       \
      " Сердечник %1 уже есть в базе.\nЧтобы изменить его данные, удалите его и добавьте заново",  \
      " The core %1 is already in the database.\nTo change its data, delete it and add it again")  \
    X(kReplaceFileQuestion, "Заменить файл %1 ?", "Replace file %1 ?")                             \
    X(kHelpMissingMessage,                                                                         \
      "В папке с программой отсутствует файл \"ReadMe.txt\".\nПомощь не загружена",                \
      "The program's folder has no file \"ReadMe.en.txt\".\nHelp is not loaded")                   \
    X(kCopyFailedMessage, "Не удалось поместить рисунок в буфер обмена.",                          \
      "Could not put the picture on the clipboard.")                                               \
                                                                                                   \
    /* --- Loaded designs and the core database (continued) --- */                                \
    X(kMaterialFileMissingShort, "В папке с программой отсутствует файл %1.",                      \
      "The program's folder has no file %1.")                                                      \
    X(kMaterialIncompleteShort, "Файл %1 не содержит всех данных материала.",                      \
      "File %1 does not hold all the material's data.")                                            \
    X(kMissingCoreMessage,                                                                         \
      "В базе данных сердечников нет сердечника %1, указанного в загруженном проекте.",            \
      "The core database has no core %1, which the loaded design names.")                          \
    X(kMissingCoreUsedMessage, "\nРасчет выполнен с сердечником %1.",                              \
      "\nThe calculation used the core %1.")                                                       \
    X(kCoreDatabaseUnchanged, " База данных сердечников не изменена.",                             \
      " The core database is unchanged.")                                                          \
    X(kCoreDatabaseProtected, "Файл «%1» защищён от записи.", "File «%1» is write-protected.")      \
    X(kMaterialPathMessage,                                                                        \
      "Название материала «%1» содержит путь к файлу (\"/\", \"\\\" или \"..\"): файл материала "  \
      "должен находиться в папке с программой.",                                                   \
      "The material name «%1» holds a file path (\"/\", \"\\\" or \"..\"): the material's file "   \
      "must be in the program's folder.")                                                          \
    X(kNameHoldsKeyMessage,                                                                        \
      " Название сердечника %1 содержит сочетание букв \"%2\", по которому в базе ищутся данные "  \
      "сердечника: его данные читались бы неверно.\nИзмените его название",                        \
      " The core name %1 contains the letters \"%2\" by which the database finds a core's data: "  \
      "its data would be read wrongly.\nChange its name")                                          \
    X(kNameEarlierMessage,                                                                         \
      " Название сердечника %1 уже встречается в файле базы данных раньше: его данные читались "   \
      "бы неверно.\nИзмените его название",                                                        \
      " The core name %1 already occurs earlier in the database file: its data would be read "     \
      "wrongly.\nChange its name")                                                                 \
    X(kNameInsideEarlierMessage,                                                                   \
      " Название сердечника %1 входит в название сердечника %2, записанного в базе раньше: "       \
      "вместо нового сердечника выбирался бы он.\nИзмените название нового сердечника",            \
      " The core name %1 is part of the name of the core %2 stored earlier in the database: that " \
      "core would be selected instead.\nChange the new core's name")                               \
    X(kValuesDifferMessage,                                                                        \
      " Данные сердечника читались бы из базы не так, как введены.\nПроверьте данные сердечника",  \
      " The core's data would be read back from the database differently from how they were "      \
      "entered.\nCheck the core's data")                                                           \
    X(kNotRegularFileMessage,                                                                      \
      "Файл «%1» не удается прочитать: это не обычный файл (папка, канал или устройство).",        \
      "File «%1» cannot be read: it is not a regular file (a folder, pipe or device).")            \
    X(kUtf16FileMessage,                                                                           \
      "Файл «%1» сохранен в кодировке UTF-16, а не как текст Windows-1251: его данные не "         \
      "прочитаны.",                                                                                \
      "File «%1» is saved as UTF-16, not as Windows-1251 text: its data were not read.")           \
    X(kBinaryFileMessage,                                                                          \
      "Файл «%1» не является текстовым: в нем есть нулевые байты. Его данные не прочитаны.",       \
      "File «%1» is not a text file: it holds zero bytes. Its data were not read.")                \
    X(kHelpTooLargeMessage,                                                                        \
      "Файл %1 слишком велик (%2 байт): справка показывает не более %3 МБ текста.",                \
      "File %1 is too large (%2 bytes): help shows at most %3 MB of text.")                        \
    X(kCliNotFinite, "результаты расчета не являются конечными числами",                           \
      "the results are not finite numbers")                                                        \
    X(kCliSuspectInputs, ": недопустимые исходные данные ", ": invalid input data ")               \
                                                                                                   \
    /* --- The check window --- */                                                                 \
    X(kCheckCaption, "Проверка режимов", "Operating point check")                                  \
    X(kMenuCheck, "Проверка режимов", "Operating point check")                                     \
    X(kCheckCossLabel, "Coss одного транзистора, пФ:", "Coss of one transistor, pF:")              \
    X(kCheckLoadsLabel, "Нагрузки, % от Iном:", "Loads, % of rated I:")                              \
    X(kCheckApply, "Применить", "Apply")                                                           \
    X(kCheckFindingsLabel, "Замечания, самые серьезные первыми:", "Findings, most serious first:") \
    X(kCheckPointsLabel, "Рабочие точки (точный расчет; худшее значение столбца выделено):",       \
      "Operating points (exact analysis; the worst value of each column highlighted):")           \
    X(kCheckGainLabel, "Коэффициент передачи M при минимальном питании: FHA и точный расчет",      \
      "Voltage gain M at minimum supply: FHA and exact analysis")                                  \
    X(kCheckClose, "Закрыть", "Close")                                                             \
    X(kCheckWarning, "Внимание! ", "Warning! ")                                                    \
    X(kCheckNote, "Замечание. ", "Note. ")                                                         \
    X(kCheckWhatToChange, "Что изменить: ", "What to change: ")                                    \
    X(kCheckNoFindings,                                                                            \
      "Замечаний нет: все рабочие точки достижимы, транзисторы переключаются при нулевом "         \
      "напряжении, индукция не выше Bm, токи не выше расчетных.",                                  \
      "No findings: every operating point is reachable, the transistors switch at zero voltage, "  \
      "the flux density is not above Bm and the currents are not above the designed ones.")        \
    X(kCheckNoCalculation,                                                                         \
      "Нет завершенного расчета: нажмите «Рассчитать» в основном окне. Проверка покажет, как "     \
      "рассчитанный преобразователь будет работать на самом деле.",                                \
      "No completed calculation: press «Calculate» in the main window. The check shows how the "   \
      "designed converter will really run.")                                                       \
    X(kAdviceNotANumber,                                                                           \
      "проверьте поля основного окна: в каждом должно стоять число; затем нажмите «Рассчитать».",  \
      "check the fields of the main window: each must hold a number; then press «Calculate».")     \
    X(kAdviceUnreachable,                                                                          \
      "уменьшите отношение Lm/Lr (запас усиления растет) или сузьте диапазон питания.",            \
      "lower the ratio Lm/Lr (the gain margin grows) or narrow the supply range.")                 \
    X(kAdviceZvsLost,                                                                              \
      "увеличьте ток намагничивания (меньше Lm, т. е. больше зазор) или возьмите транзисторы с "   \
      "меньшей Coss (сейчас %1 пФ); большее мертвое время не поможет: ток контура меняет знак "    \
      "раньше, чем узел переключения доходит до шины.",                                            \
      "raise the magnetizing current (smaller Lm, i.e. a larger gap) or use transistors with a "   \
      "smaller Coss (now %1 pF); a longer dead time does not help: the tank current reverses "     \
      "before the switch node reaches the rail.")                                                  \
    X(kAdviceZvsLostDeadTime,                                                                      \
      "увеличьте мертвое время до %1 мкс или больше, либо ток намагничивания (меньше Lm, т. е. "   \
      "больше зазор), либо возьмите транзисторы с меньшей Coss (сейчас %2 пФ).",                   \
      "raise the dead time to %1 µs or more, or the magnetizing current (smaller Lm, i.e. a "      \
      "larger gap), or use transistors with a smaller Coss (now %2 pF).")                          \
    X(kAdviceFluxOver,                                                                             \
      "увеличьте число витков первичной обмотки, возьмите сердечник с большим Ae или задайте в "   \
      "расчете меньшую амплитуду индукции.",                                                       \
      "add primary turns, use a core with a larger Ae or design for a lower peak flux density.")   \
    X(kAdviceControllerMark,                                                                       \
      "задайте контроллеру нижнюю частоту не ниже границы %1 кГц, с запасом не менее 5 % — не "    \
      "ниже %2 кГц, где транзисторы еще переключаются при нулевом напряжении.",                    \
      "set the controller's lowest frequency not below the boundary %1 kHz; with a margin of at "  \
      "least 5 %, not below %2 kHz, where the transistors still switch at zero voltage.")          \
    X(kAdviceNoResonance,                                                                          \
      "возьмите витки с N1/N2 не больше расчетного %1 (пары витков — в замечании о коэффициенте "  \
      "трансформации); тогда при максимальном питании частота дойдет до резонансной.",             \
      "choose turns with N1/N2 not above the designed %1 (turn pairs are in the turns ratio "      \
      "finding); then at maximum supply the frequency reaches resonance.")                         \
    X(kAdviceCurrent, "выберите провод первичной обмотки на действующий ток не меньше %1 А.",       \
      "choose the primary wire for an RMS current of at least %1 A.")                              \
    X(kAdviceTurnsPairs,                                                                           \
      "ближайшие пары витков N1:N2 с n в пределах 2 % от расчетного и индукцией не выше Bm: %1. "  \
      "Индуктивность Lm сохраните подбором зазора.",                                               \
      "nearest turn pairs N1:N2 with n within 2 % of the designed one and flux density not above " \
      "Bm: %1. Keep the inductance Lm by adjusting the gap.")                                      \
    X(kAdviceNoTurnsPairs,                                                                         \
      "поблизости нет пар витков с n в пределах 2 % от расчетного и индукцией не выше Bm: "        \
      "возьмите больше витков или сердечник с большим Ae.",                                        \
      "no turn pairs nearby have n within 2 % of the designed one and flux density not above Bm: " \
      "use more turns or a core with a larger Ae.")                                                \
    X(kTurnsPair, "%1:%2 (n = %3, %4 %, B ≈ %5 Т)", "%1:%2 (n = %3, %4 %, B ≈ %5 T)")             \
    X(kTurnsPairNoFlux, "%1:%2 (n = %3, %4 %)", "%1:%2 (n = %3, %4 %)")                           \
    X(kAdviceFillOver, "возьмите сердечник с большим окном или большую плотность тока j.",        \
      "use a core with a larger window or a higher current density j.")                            \
    X(kAdviceSkin, "возьмите жилу не толще %1 мм (литцендрат из более тонких жил).",               \
      "use strands no thicker than %1 mm (litz wire of finer strands).")                           \
    X(kCheckSummary,                                                                               \
      "n = N1/N2 = %1 (расчетное %2); Coss = %3 пФ. Граница ZVS при минимальном питании и полной " \
      "нагрузке: %4; пик точного усиления: %5.",                                                   \
      "n = N1/N2 = %1 (designed %2); Coss = %3 pF. ZVS boundary at minimum supply and full load: " \
      "%4; peak of the exact gain: %5.")                                                           \
    X(kCheckKiloHertz, "%1 кГц", "%1 kHz")                                                         \
    X(kCheckPeak, "%1 на %2 кГц", "%1 at %2 kHz")                                                  \
    X(kCheckNotFoundF, "не найдена", "not found")                                                  \
    X(kCheckNotFoundM, "не найден", "not found")                                                   \
    X(kColSupply, "Питание", "Supply")                                                             \
    X(kColLoad, "Нагр.", "Load")                                                                   \
    X(kColF, "f", "f")                                                                             \
    X(kColM, "M", "M")                                                                             \
    X(kColZvs, "ZVS", "ZVS")                                                                       \
    X(kColILr, "ILr", "ILr")                                                                       \
    X(kColILm, "ILm", "ILm")                                                                       \
    X(kColUCr, "UCr", "UCr")                                                                       \
    X(kColIsec, "Iвтор", "Isec")                                                                   \
    X(kColB, "B", "B")                                                                             \
    X(kColPcore, "Pсерд", "Pcore")                                                                 \
    X(kUnitVolt, "В", "V")                                                                         \
    X(kUnitPercent, "%", "%")                                                                      \
    X(kUnitMargin, "запас", "margin")                                                              \
    X(kUnitRmsAmpere, "действ., А", "RMS, A")                                                      \
    X(kUnitPeakAmpere, "пик, А", "peak, A")                                                        \
    X(kUnitPeakVolt, "пик, В", "peak, V")                                                          \
    X(kUnitPeakTesla, "пик, Т", "peak, T")                                                         \
    X(kCheckSupplyMin, "мин.", "min")                                                              \
    X(kCheckSupplyNom, "ном.", "nom")                                                              \
    X(kCheckSupplyMax, "макс.", "max")                                                             \
    X(kCheckYes, "да", "yes")                                                                      \
    X(kCheckNo, "нет", "no")                                                                       \
    X(kCheckWrongSign, "нет, I<0", "no, I<0")                                                      \
    X(kCheckUnreachable, "недостижимо: нужное усиление выше пика",                                 \
      "unreachable: the gain needed is above the peak")                                            \
    X(kCheckNoLossData, "—", "—")                                                                  \
    X(kCheckBadCoss, "Coss одного транзистора — положительное число пикофарад, не больше %2.",    \
      "Coss of one transistor is a positive number of picofarads, at most %2.")                    \
    X(kCheckBadLoads,                                                                              \
      "Нагрузки — от одной до пяти долей номинального тока в процентах (больше %1, не больше %2), "\
      "через точку с запятой или пробел, например «%3».",                                          \
      "Loads are one to five fractions of the rated current in percent (above %1, at most %2), "   \
      "separated by semicolons or spaces, e.g. «%3».")                                             \
    X(kCheckCopyTable, "Копировать таблицу", "Copy table")                                         \
    X(kCheckCopyPlot, "Копировать график", "Copy plot")                                            \
    X(kCheckSavePlotAs, "Сохранить график как...", "Save plot as...")                              \
    X(kCheckCopyFailed, "Не удалось поместить данные в буфер обмена.",                             \
      "Could not put the data on the clipboard.")                                                  \
    X(kCheckGainAxis, "M", "M")                                                                    \
    X(kCheckFrequencyAxis, "f, кГц", "f, kHz")                                                     \
    X(kCheckFhaLegend, "FHA (окно характеристики)", "FHA (as the plot window)")                    \
    X(kCheckFullLegend, "Точно, нагрузка 100 %", "Exact, load 100 %")                              \
    X(kCheckLightLegendPrefix, "Точно, нагрузка ", "Exact, load ")                                 \
    X(kCheckPointsLegend, "Рабочие точки таблицы", "Operating points of the table")               \
    X(kCheckZvsLegendPrefix, "Граница ZVS (100 %) ", "ZVS boundary (100 %) ")                      \
    X(kCheckCapacitiveLegend, "Емкостная область", "Capacitive region")                            \
    X(kCheckControllerPrefix, "Частота контроллера не менее ", "Controller frequency at least ")   \
    X(kCheckMinFullPointPrefix, "мин. питание, 100 %: ", "min supply, 100 %: ")                    \
    X(kCheckKHzSuffix, " кГц", " kHz")                                                             \
                                                                                                   \
    /* --- The transfer characteristic --- */                                                      \
    X(kPlotFrequencyAxis, "Частота", "Freq.")                                                  \
    X(kPlotControllerMark, "Частота контроллера не менее %1 кГц",                                  \
      "Controller frequency at least %1 kHz")                                                      \
    X(kPlotFmin, "Fmin = %1 кГц", "Fmin = %1 kHz")                                                 \
    X(kPlotFmax, "Fmax = %1 кГц", "Fmax = %1 kHz")                                                 \
    X(kPictureFormatMessage, "Рисунок сохраняется в файл .png или .svg, а не в %1",                \
      "The picture is saved as a .png or .svg file, not as %1")                                    \
    X(kPictureWriteMessage, "Не удалось записать файл «%1»: %2",                                   \
      "Could not write file «%1»: %2")                                                             \
    X(kPngFilter, "Рисунок PNG (*.png)", "PNG image (*.png)")                                      \
    X(kSvgFilter, "Рисунок SVG (*.svg)", "SVG image (*.svg)")                                      \
                                                                                                   \
    /* --- The check's findings --- */                                                             \
    X(kSupplyMin, "минимальном", "minimum")                                                        \
    X(kSupplyNom, "номинальном", "nominal")                                                        \
    X(kSupplyMax, "максимальном", "maximum")                                                       \
    X(kWhere, "при %1 питании %2 В, нагрузка %3 %", "at %1 supply %2 V, load %3 %")                \
    X(kWhereFrequency, "%1, %2 кГц", "%1, %2 kHz")                                                 \
    X(kTurnsRatioFinding,                                                                          \
      "Целые числа витков дают коэффициент трансформации %1 вместо расчетного %2 (%3 %); при "     \
      "максимальном питании тогда нужно усиление %4.",                                             \
      "Whole numbers of turns give a turns ratio of %1 instead of the designed %2 (%3 %); at "     \
      "maximum supply a gain of %4 is then needed.")                                               \
    X(kNoResonanceFinding,                                                                         \
      "Нужное при максимальном питании усиление %1 больше 1: преобразователь никогда не работает " \
      "на резонансной частоте %2 кГц, только ниже нее.",                                           \
      "The gain needed at maximum supply, %1, is above 1: the converter never runs at the "        \
      "resonant frequency %2 kHz, only below it.")                                                 \
    X(kNoResonanceBelowFinding,                                                                    \
      "Нужное при максимальном питании усиление %1 больше 1: при полной нагрузке преобразователь " \
      "работает на %3 кГц, на %4 % ниже резонансной частоты %2 кГц, и никогда на ней.",            \
      "The gain needed at maximum supply, %1, is above 1: at full load the converter runs at "     \
      "%3 kHz, %4 % below the resonant frequency %2 kHz, never at it.")                            \
    X(kControllerMarkFinding,                                                                      \
      "Отметка «Частота контроллера не менее» (%1 кГц) лежит ниже точной границы переключения "    \
      "при нулевом напряжении (%2 кГц): там транзисторы переключаются жестко (емкостная область).",\
      "The mark «Controller frequency at least» (%1 kHz) lies below the exact zero-voltage "       \
      "switching boundary (%2 kHz): there the transistors switch hard (capacitive region).")       \
    X(kZvsTooLittleCurrent,                                                                        \
      "ток в момент выключения %1 А не успевает перезарядить емкости транзисторов за мертвое время",\
      "the turn-off current of %1 A cannot recharge the transistors' capacitances within the "     \
      "dead time")                                                                                 \
    X(kZvsWrongSign, "ток в момент выключения %1 А другого знака",                                 \
      "the turn-off current of %1 A has the wrong sign")                                           \
    X(kZvsCurrentReverses,                                                                         \
      "ток контура меняет знак раньше, чем узел переключения доходит до шины (ток в момент "       \
      "выключения %1 А)",                                                                          \
      "the tank current reverses before the switch node reaches the rail (turn-off current %1 A)") \
    X(kZvsLostFinding,                                                                             \
      "Нет переключения при нулевом напряжении %1: %2; при включении на транзисторе остается "     \
      "%3 В.",                                                                                     \
      "No zero-voltage switching %1: %2; %3 V are left across the transistor when it turns on.")   \
    X(kUnreachableFinding,                                                                         \
      "Ни на какой частоте преобразователь не отдает нужный ток %1: нужное усиление недостижимо.", \
      "At no frequency does the converter deliver the required current %1: the gain needed "      \
      "cannot be reached.")                                                                        \
    X(kFluxOverFinding, "Амплитуда индукции %1 Т %2 больше заданной %3 Т.",                        \
      "Peak flux density %1 T %2 is above the given %3 T.")                                        \
    X(kFillOverFinding,                                                                            \
      "Коэффициент заполнения окна %1 больше заданного %2: обмотки могут не поместиться в окно.",  \
      "Window fill factor %1 is above the given %2: the windings may not fit the window.")         \
    X(kPrimaryWinding, "первичной", "primary")                                                     \
    X(kSecondaryWinding, "вторичной", "secondary")                                                 \
    X(kWireOverSkinFinding,                                                                        \
      "Диаметр жилы %1 обмотки %2 мм больше диаметра по скин-эффекту %3 мм на наибольшей "         \
      "рабочей частоте %4 кГц.",                                                                   \
      "Strand diameter of the %1 winding %2 mm is above the skin-depth diameter %3 mm at the "     \
      "highest operating frequency %4 kHz.")                                                       \
    X(kCurrentOverDesignFinding,                                                                   \
      "Действующий ток первичной обмотки %1 А %2 больше расчетного %3 А более чем на 5 %: провод " \
      "выбран по меньшему току.",                                                                  \
      "Primary RMS current %1 A %2 exceeds the designed %3 A by more than 5 %: the wire was "      \
      "chosen for a smaller current.")                                                             \
    X(kNotANumberFinding,                                                                          \
      "Входное значение, которое не читается как конечное число, сделало результаты "              \
      "расчета нечисловыми: проверка работы преобразователя невозможна.",                          \
      "An input that does not read as a finite number made the results non-numeric: the "         \
      "converter cannot be checked.")                                                              \
    X(kThermalRunawayFinding,                                                                      \
      "Тепловой разгон %1: потери растут с температурой быстрее, чем комплект сердечника "         \
      "(Rth = %2 К/Вт) отводит тепло, — равновесия ниже 200 °C нет.",                              \
      "Thermal runaway %1: the losses grow with temperature faster than the core set (Rth = "      \
      "%2 K/W) gives off their heat — no balance below 200 °C.")                                   \
    X(kAdviceThermalRunaway,                                                                       \
      "уменьшите потери (сердечник больше, жилы тоньше, меньше индукция) или охлаждайте "          \
      "трансформатор.",                                                                            \
      "reduce the losses (a larger core, finer strands, a lower flux density) or cool the "        \
      "transformer.")                                                                              \
    X(kTemperatureOverFinding,                                                                     \
      "Температура трансформатора %1 °C %2 выше допустимой %3 °C.",                                \
      "Transformer temperature %1 °C %2 is above the allowed %3 °C.")                              \
    X(kAdviceTemperatureOver,                                                                      \
      "потери в этой точке: обмотки %1 Вт, сердечник %2 Вт; возьмите сердечник больше или "        \
      "уменьшите эти потери.",                                                                     \
      "the losses at this point: windings %1 W, core %2 W; use a larger core or reduce these "     \
      "losses.")                                                                                   \
    X(kWindingDoesNotFitFinding,                                                                   \
      "Обмотки не помещаются на каркас: с изоляцией им нужно %1 мм по высоте, а есть %2 мм "       \
      "(первой не помещается %3 обмотка).",                                                        \
      "The windings do not fit the bobbin: with their insulation they need %1 mm of height, "      \
      "there is %2 mm (the %3 winding is the first that does not fit).")                           \
    X(kAdviceWindingDoesNotFit,                                                                    \
      "возьмите сердечник с большим окном, провод тоньше (больше плотность тока j) или "           \
      "тоньше изоляцию.",                                                                          \
      "use a core with a larger window, thinner wire (a higher current density j) or thinner "     \
      "insulation.")                                                                               \
    X(kAcFactorHighFinding,                                                                        \
      "Сопротивление %1 обмотки переменному току в %2 раза больше, чем постоянному, %3 (жгут "     \
      "%4 × %5 мм).",                                                                              \
      "The AC resistance of the %1 winding is %2 times its DC resistance %3 (bundle of %4 × "      \
      "%5 mm).")                                                                                   \
    X(kAdviceAcFactor,                                                                             \
      "жгут из %1 жил по %2 мм с той же медью снижает отношение ниже 1,5.",                        \
      "a bundle of %1 strands of %2 mm with the same copper brings the ratio below 1.5.")          \
    X(kAdviceAcFactorNone,                                                                         \
      "ни одна стандартная жила с той же медью не снижает отношение ниже 1,5 на этом "             \
      "каркасе: чередуйте слои обмоток или возьмите сердечник с более широким окном.",             \
      "no standard strand with the same copper brings the ratio below 1.5 on this bobbin: "        \
      "interleave the windings or use a core with a broader window.")                              \
    X(kPrimaryWindingName, "первичная", "primary")                                                 \
    X(kSecondaryWindingName, "вторичная", "secondary")                                             \
    X(kSecondaryHalfName, "вторичная, половина %1", "secondary, half %1")                          \
    X(kCheckLossesNotCounted,                                                                      \
      "Не учтены: потери выключения транзисторов (время спада не задано), резонансные "            \
      "дроссель и конденсатор (отдельные детали), драйверы.",                                      \
      "Not counted: the switches' turn-off loss (no fall time is given), the resonant "            \
      "inductor and capacitor (separate parts), the drivers.")                                     \
    X(kCheckRthEmpirical,                                                                          \
      "Rth = %1 К/Вт по эмпирической формуле 53·Ve^−0,54 (для комплекта нет данных "               \
      "производителя).",                                                                           \
      "Rth = %1 K/W from the empirical formula 53·Ve^−0.54 (no maker's figure for the set).")      \
    X(kCheckRthMaker,                                                                              \
      "Rth = %1 К/Вт (данные производителя).",                                                     \
      "Rth = %1 K/W (the maker's figure).")                                                        \
    X(kCheckNoWindingSpace,                                                                        \
      "Потери и температура не рассчитаны: для комплекта «%1» нет размеров каркаса "               \
      "(CoreGeometry.txt).",                                                                       \
      "Losses and temperature not computed: no winding space for the set «%1» "                    \
      "(CoreGeometry.txt).")                                                                       \
    X(kCheckAmbientLabel, "Среда, °C:", "Ambient, °C:")                                            \
    X(kCheckTmaxLabel, "Допустимо, °C:", "Allowed, °C:")                                           \
    X(kCheckInsulationLabel, "Изоляция слоя, мм:", "Layer insulation, mm:")                        \
    X(kCheckPackingLabel, "Заполнение слоя:", "Layer packing:")                                    \
    X(kCheckBadAmbient,                                                                            \
      "Температура среды — число градусов больше %1 и не больше %2.",                              \
      "The ambient temperature is a number of degrees above %1 and at most %2.")                   \
    X(kCheckBadTmax,                                                                               \
      "Допустимая температура — число градусов больше %1 и не больше %2.",                         \
      "The allowed temperature is a number of degrees above %1 and at most %2.")                   \
    X(kCheckBadInsulation,                                                                         \
      "Изоляция слоя — число миллиметров не меньше нуля и не больше %2.",                          \
      "The layer insulation is a number of millimetres, not below zero and at most %2.")           \
    X(kCheckBadPacking,                                                                            \
      "Заполнение слоя — доля ширины каркаса больше %1 и не больше %2.",                           \
      "The layer packing is a share of the bobbin's breadth above %1 and at most %2.")             \
    X(kCliAmbientNeedsValue,                                                                       \
      "после --ambient нужна температура среды в °C",                                              \
      "--ambient needs the ambient temperature in °C")                                             \
    X(kCliAmbientOutOfRange,                                                                       \
      "после --ambient нужна температура в °C больше %2 и не больше %3, а не «%1»",                \
      "--ambient needs a temperature in °C above %2 and at most %3, not «%1»")                     \
    X(kCliTmaxNeedsValue,                                                                          \
      "после --tmax нужна допустимая температура в °C",                                            \
      "--tmax needs the allowed temperature in °C")                                                \
    X(kCliTmaxOutOfRange,                                                                          \
      "после --tmax нужна температура в °C больше %2 и не больше %3, а не «%1»",                   \
      "--tmax needs a temperature in °C above %2 and at most %3, not «%1»")                        \
    X(kCliInsulationNeedsValue,                                                                    \
      "после --insulation нужна толщина изоляции слоя в мм",                                       \
      "--insulation needs the layer insulation in mm")                                             \
    X(kCliInsulationOutOfRange,                                                                    \
      "после --insulation нужна толщина в мм не меньше нуля и не больше %3, а не «%1»",            \
      "--insulation needs a thickness in mm, not below zero and at most %3, not «%1»")             \
    X(kCliPackingNeedsValue,                                                                       \
      "после --packing нужна доля ширины каркаса, например 0.85",                                  \
      "--packing needs a share of the bobbin's breadth, e.g. 0.85")                                \
    X(kCliPackingOutOfRange,                                                                       \
      "после --packing нужна доля больше %2 и не больше %3, а не «%1»",                            \
      "--packing needs a share above %2 and at most %3, not «%1»")                                 \
    X(kColPcu, "Pмеди", "Pcu")                                                                     \
    X(kColPcoreIgse, "Pсерд iGSE", "Pcore iGSE")                                                   \
    X(kColPswitch, "Pключей", "Pswitch")                                                           \
    X(kColPrect, "Pвыпр", "Prect")                                                                 \
    X(kColEta, "КПД", "Efficiency")                                                                \
    X(kColTcore, "T", "T")                                                                         \
    X(kUnitCelsius, "°C", "°C")                                                                    \
    X(kCheckRunaway, "разгон", "runaway")                                                          \
    X(kCheckLossesLabel, "Потери в худшей точке, Вт:", "Losses at the worst point, W:")            \
    X(kLossBarsCaption, "Худшая точка: %1 В, нагрузка %2 %; КПД %3 %, T = %4 °C",                 \
      "Worst point: %1 V, load %2 %; efficiency %3 %, T = %4 °C")                                  \
    X(kLossBarsRunaway, "Тепловой разгон: равновесной температуры нет.",                           \
      "Thermal runaway: no temperature of balance.")                                               \
    X(kCornerFormat, "Lr %1 %, Lm %2 %, Cr %3 %, Coss %4 %", "Lr %1 %, Lm %2 %, Cr %3 %, Coss %4 %")\
    X(kCornerZvsLostFinding,                                                                       \
      "Нет переключения при нулевом напряжении %1 в углу допусков %2 (%3 кГц, запас ×%4; при "     \
      "включении на транзисторе остается %5 В); так переключаются %6 из 16 углов.",                \
      "No zero-voltage switching %1 in the tolerance corner %2 (%3 kHz, margin ×%4; %5 V left "    \
      "across the transistor at its turn-on); %6 of the 16 corners switch hard there.")            \
    X(kAdviceCornerZvsLost,                                                                        \
      "увеличьте ток намагничивания (меньше Lm, т. е. больше зазор) или мертвое время, либо "      \
      "возьмите транзисторы с меньшей Coss (сейчас %1 пФ ±%2 %): запас при номинальных значениях " \
      "должен покрыть допуски.",                                                                   \
      "raise the magnetizing current (smaller Lm, i.e. a larger gap) or the dead time, or use "    \
      "transistors with a smaller Coss (now %1 pF ±%2 %): the nominal margin must cover the "      \
      "tolerances.")                                                                               \
    X(kCornerUnreachableFinding,                                                                   \
      "Ни на какой частоте преобразователь не отдает нужный ток %1 в углу допусков %2 (таких "     \
      "углов %3 из 16): нужное усиление там недостижимо.",                                         \
      "At no frequency does the converter deliver the required current %1 in the tolerance "       \
      "corner %2 (%3 of the 16 corners): the gain needed cannot be reached there.")                \
    X(kAdviceCornerUnreachable,                                                                    \
      "заложите запас усиления на допуски: уменьшите отношение Lm/Lr (пик усиления выше) или "     \
      "возьмите Lr и Lm с меньшими допусками.",                                                    \
      "leave a gain margin for the tolerances: lower the ratio Lm/Lr (a higher gain peak) or use " \
      "Lr and Lm with tighter tolerances.")                                                        \
    X(kCornerMarkLowFinding,                                                                       \
      "Отметка «Частота контроллера не менее» (%1 кГц) лежит выше самой низкой рабочей частоты "   \
      "углов допусков: %2 кГц %3 в углу %4; контроллер не опустится до нее, и выход там не "       \
      "удержится.",                                                                                \
      "The mark «Controller frequency at least» (%1 kHz) lies above the lowest operating "         \
      "frequency of the tolerance corners: %2 kHz %3 in the corner %4; the controller will not "   \
      "go down to it, and the output cannot be held there.")                                       \
    X(kAdviceCornerMarkLow,                                                                        \
      "задайте контроллеру нижнюю частоту не выше %1 кГц (но не ниже границы ZVS углов) или "      \
      "возьмите Lr и Cr с меньшими допусками.",                                                    \
      "set the controller's lowest frequency at most %1 kHz (but not below the corners' ZVS "      \
      "boundary) or use Lr and Cr with tighter tolerances.")                                       \
    X(kCornerMarkCapacitiveFinding,                                                                \
      "Отметка «Частота контроллера не менее» (%1 кГц) лежит ниже границы переключения при "       \
      "нулевом напряжении в углу допусков %2 (%3 кГц): в этом углу там емкостная область.",        \
      "The mark «Controller frequency at least» (%1 kHz) lies below the zero-voltage switching "   \
      "boundary of the tolerance corner %2 (%3 kHz): there that corner is in its capacitive "      \
      "region.")                                                                                   \
    X(kAdviceCornerMarkCapacitive,                                                                 \
      "задайте контроллеру нижнюю частоту не ниже %1 кГц (граница этого угла с запасом 5 %).",     \
      "set the controller's lowest frequency not below %1 kHz (that corner's boundary with a "     \
      "margin of 5 %).")                                                                           \
    X(kCornerFluxOverFinding, "Амплитуда индукции %1 Т %2 в углу допусков %3 больше заданной %4 Т.",\
      "Peak flux density %1 T %2 in the tolerance corner %3 is above the given %4 T.")             \
    X(kFrequencyRangeWideFinding,                                                                  \
      "Во всех углах допусков контроллер должен охватить частоты от %1 до %2 кГц — в %3 раза, "    \
      "больше заданных %4 (без допусков — в %5 раза); %6.",                                        \
      "Over the tolerance corners the controller must cover %1 to %2 kHz, a ratio of %3, above "   \
      "the %4 set (without the tolerances %5); %6.")                                               \
    X(kRangeDrivenBySupply, "его задает прежде всего диапазон питания и нагрузки",                 \
      "the range of supplies and loads sets it first of all")                                      \
    X(kRangeDrivenByElement, "больше всего его расширяет допуск %1", "the tolerance of %1 widens " \
      "it most")                                                                                   \
    X(kAdviceRangeSupply,                                                                          \
      "уменьшите отношение Lm/Lr (круче кривая усиления — уже диапазон частот) или сузьте "        \
      "диапазон питания.",                                                                         \
      "lower the ratio Lm/Lr (a steeper gain curve, a narrower range of frequencies) or narrow "   \
      "the supply range.")                                                                         \
    X(kAdviceRangeElement,                                                                         \
      "возьмите %1 с меньшим допуском (сейчас ±%2 %) или рассчитайте контроллер на этот "          \
      "диапазон.",                                                                                 \
      "use %1 with a tighter tolerance (now ±%2 %) or design the controller for this range.")      \
    X(kCliTolerancesNeedValue,                                                                     \
      "после --tolerances нужны допуски в процентах, например Lr=10,Lm=10,Cr=5,Coss=20, или off",  \
      "--tolerances needs tolerances in percent, e.g. Lr=10,Lm=10,Cr=5,Coss=20, or off")           \
    X(kCliTolerancesOutOfRange,                                                                    \
      "после --tolerances нужны допуски Lr, Lm, Cr и Coss в процентах, не меньше нуля и не "       \
      "больше %3, а не «%1»",                                                                      \
      "--tolerances needs the tolerances of Lr, Lm, Cr and Coss in percent, not below zero and "   \
      "at most %3, not «%1»")                                                                      \
    X(kCliFratioNeedsValue,                                                                        \
      "после --fratio нужно отношение наибольшей частоты к наименьшей, например 2.5",              \
      "--fratio needs the ratio of the highest frequency to the lowest, e.g. 2.5")                 \
    X(kCliFratioOutOfRange,                                                                        \
      "после --fratio нужно отношение больше %2 и не больше %3, а не «%1»",                        \
      "--fratio needs a ratio above %2 and at most %3, not «%1»")                                  \
    X(kCliCornerNeedsValue,                                                                        \
      "после --corner нужен угол допусков, например Lr=+1,Lm=-1,Cr=0,Coss=1 (каждый -1, 0 или "    \
      "+1)",                                                                                       \
      "--corner needs a tolerance corner, e.g. Lr=+1,Lm=-1,Cr=0,Coss=1 (each -1, 0 or +1)")        \
    X(kCheckCornersLabel, "Углы допусков", "Tolerance corners")                                    \
    X(kCheckTolLrLabel, "±Lr, %:", "±Lr, %:")                                                      \
    X(kCheckTolLmLabel, "±Lm, %:", "±Lm, %:")                                                      \
    X(kCheckTolCrLabel, "±Cr, %:", "±Cr, %:")                                                      \
    X(kCheckTolCossLabel, "±Coss, %:", "±Coss, %:")                                                \
    X(kCheckFratioLabel, "Диапазон f не более, раз:", "f range at most, ratio:")                   \
    X(kCheckBadTolerance,                                                                          \
      "Допуск — число процентов не меньше нуля и не больше %2.",                                   \
      "A tolerance is a number of percent, not below zero and at most %2.")                        \
    X(kCheckBadFratio,                                                                             \
      "Допустимый диапазон частот — отношение больше %1 и не больше %2.",                          \
      "The allowed range of frequencies is a ratio above %1 and at most %2.")                      \
    X(kCornersWorstColQuantity, "Величина", "Quantity")                                            \
    X(kCornersWorstColValue, "Худшее", "Worst")                                                    \
    X(kCornersWorstColCorner, "Угол", "Corner")                                                    \
    X(kCornersWorstColCornerUnit, "Lr Lm Cr Coss", "Lr Lm Cr Coss")                                \
    X(kCornersWorstColPoint, "Точка", "Point")                                                     \
    X(kCornersFLow, "f мин., кГц", "f lowest, kHz")                                                \
    X(kCornersFHigh, "f макс., кГц", "f highest, kHz")                                             \
    X(kCornersZvsMargin, "Запас ZVS мин.", "ZVS margin, least")                                    \
    X(kCornersILrRms, "ILr действ., А", "ILr rms, A")                                              \
    X(kCornersILrPeak, "ILr пик., А", "ILr peak, A")                                               \
    X(kCornersILmPeak, "ILm пик., А", "ILm peak, A")                                               \
    X(kCornersUCrPeak, "UCr пик., В", "UCr peak, V")                                               \
    X(kCornersIsecRms, "Iвтор действ., А", "Isec rms, A")                                          \
    X(kCornersBPeak, "B пик., Т", "B peak, T")                                                     \
    X(kCornersPcore, "Pсерд, Вт", "Pcore, W")                                                      \
    X(kCornersPcu, "Pмеди, Вт", "Pcu, W")                                                          \
    X(kCornersPcoreIgse, "Pсерд iGSE, Вт", "Pcore iGSE, W")                                        \
    X(kCornersEta, "КПД мин., %", "Efficiency least, %")                                           \
    X(kCornersTcore, "T, °C", "T, °C")                                                             \
    X(kCornersRange,                                                                               \
      "Частоты: номинально %1–%2 кГц, в углах допусков %3–%4 кГц (в %5 раза).",                    \
      "Frequencies: nominal %1–%2 kHz, over the tolerance corners %3–%4 kHz (ratio %5).")          \
    X(kCornersNotComputed, "Углы допусков не рассчитаны (включите их слева).",                     \
      "Tolerance corners not computed (switch them on at the left).")                              \
    X(kCheckCornerBandLegend, "Частоты углов допусков", "Frequencies of the tolerance corners")     \
    X(kCornersPointFormat, "%1 %2, %3 %", "%1 %2, %3 %")                                           \
    X(kBarCopper, "медь", "copper")                                                                \
    X(kBarCore, "сердечник", "core")                                                               \
    X(kBarSwitches, "ключи", "switches")                                                           \
    X(kBarRectifier, "выпрямитель", "rectifier")                                                   \
                                                                                                   \
    /* --- The window program's command line --- */                                                \
    X(kAppUsage,                                                                                   \
      "Использование: zaverin [--lang ru|en] [ФАЙЛ.sav] [--help] [--version]\n"                   \
      "Открывает калькулятор LLC-преобразователя, а с ФАЙЛОМ — и этот сохраненный проект, как\n" \
      "кнопка «Загрузить». Программа работает в текущей папке, если в ней есть файлы данных\n"    \
      "(BaseCores.txt, Materials.txt), иначе в ~/Zaverin (или $ZAVERIN_HOME), которая\n"         \
      "заполняется установленными данными; файлы прежней версии данных, которые вы не меняли,\n" \
      "заменяются новыми, а рядом с измененными записываются новые (*.new). --lang (или\n"       \
      "ZAVERIN_LANG) выбирает язык; выбор, сделанный --lang, запоминается в ZaverinSettings.ini.\n",\
      "Usage: zaverin [--lang ru|en] [FILE.sav] [--help] [--version]\n"                           \
      "Opens the LLC converter calculator and, given FILE, that saved design as the Load button\n"\
      "does. It works in the current folder when that holds the data files (BaseCores.txt,\n"     \
      "Materials.txt), otherwise in ~/Zaverin (or $ZAVERIN_HOME), filled from the installed\n"    \
      "data; data files of an earlier version that you did not change are replaced by the new\n" \
      "ones, and the new ones are written beside those you changed (*.new). --lang (or\n"        \
      "ZAVERIN_LANG) chooses the language; a choice made with --lang is remembered in\n"         \
      "ZaverinSettings.ini.\n")                                                                   \
    X(kAppBadLanguage, "после --lang нужно ru или en", "--lang needs ru or en")                    \
    X(kAppUnknownOption, "неизвестный параметр «%1»", "unknown option «%1»")                      \
    X(kAppOneDesign, "можно открыть только один файл проекта", "only one design file can be opened")\
    X(kAppDesignMissing, "Файл проекта «%1» не найден: проект не загружен.",                       \
      "Design file «%1» not found: no design was loaded.")                                        \
                                                                                                   \
    /* --- The shipped data brought into the working folder at start --- */                       \
    X(kDataUpdateKept,                                                                             \
      "Установлена новая версия данных программы. Измененные вами файлы оставлены как есть, а их " \
      "новые версии записаны рядом: %1.",                                                          \
      "A new version of the program's data is installed. The files you changed are kept as they " \
      "are; their new versions are written beside them: %1.")                                     \
    X(kDataUpdateCores,                                                                            \
      "В конец базы данных сердечников %1 добавлены сердечники новой версии данных: %2.",          \
      "The cores of the new data version were added at the end of the core database %1: %2.")      \
    X(kDataUpdateFailed, "Новая версия данных программы не перенесена в рабочую папку: %1",        \
      "The new version of the program's data was not brought into the working folder: %1")        \
                                                                                                   \
    /* --- Names the program proposes for the files it saves --- */                                \
    X(kSaveNamePattern, "%1 %2кГц, %3В, %4Вх%5А", "%1 %2kHz, %3V, %4Vx%5A")                        \
    X(kPlotPictureFileName, "Передаточная характеристика.png", "Transfer characteristic.png")      \
    X(kCheckPictureFileName, "Проверка режимов.png", "Operating point check.png")                  \
                                                                                                   \
    /* --- The command line --- */                                                                 \
    X(kCliUsage,                                                                                   \
      "Использование:\n"                                                                           \
      "  zaverin-cli [--dir DIR] calc [DESIGN] [--set KEY=VALUE]... [--json]\n"    \
      "  zaverin-cli [--dir DIR] plot [DESIGN] [--set KEY=VALUE]... -o FILE.svg|FILE.png "\
      "[--size WxH]\n"                                                                             \
      "  zaverin-cli [--dir DIR] check [DESIGN] [--set KEY=VALUE]... [--coss PF] [--loads 1,0.5,0.1] "\
      "[--ambient C] [--tmax C] [--insulation MM] [--packing F]\n"                                \
      "      [--tolerances Lr=10,Lm=10,Cr=5,Coss=20|off] [--fratio R] [--json]\n"                  \
      "      [--turns N1:N2] [--gap MM | --al NH] [--lm UH] [--lr UH] [--own off]\n"                              \
      "      [--waveform SUPPLY,LOAD -o FILE.csv|FILE.svg|FILE.png]\n"                                \
      "  zaverin-cli [--dir DIR] spice [DESIGN] [--set KEY=VALUE]... [--supply min|nom|max] "\
      "[--load F] [--f KHZ] [--coss PF]\n"                                                         \
      "      [--tolerances Lr=10,Lm=10,Cr=5,Coss=20] [--corner Lr=+1,Lm=-1,Cr=0,Coss=1]\n"       \
      "      [--turns N1:N2] [--gap MM | --al NH] [--lm UH] [--lr UH] [--own off] -o FILE.cir\n"                   \
      "  zaverin-cli [--dir DIR] advise [DESIGN] [--set KEY=VALUE]... [--sort loss|temperature|volume|eta] "\
      "[--top N] [--all] [--threads N] [--coss PF] [--loads 1,0.5,0.1] [--ambient C] [--tmax C] "\
      "[--insulation MM] [--packing F]\n"                                                           \
      "      [--tolerances Lr=10,Lm=10,Cr=5,Coss=20|off] [--json]\n"                              \
      "  zaverin-cli [--dir DIR] report [DESIGN] [--set KEY=VALUE]... [--coss PF] [--loads 1,0.5,0.1] "\
      "[--ambient C] [--tmax C] [--insulation MM] [--packing F]\n"                                 \
      "      [--tolerances Lr=10,Lm=10,Cr=5,Coss=20|off] [--fratio R] -o FILE.html|FILE.pdf\n"     \
      "  zaverin-cli [--dir DIR] import-mas --shapes SHAPES.ndjson --materials MATERIALS.ndjson\n"\
      "      [--shape NAME [--bobbins BOBBINS.ndjson]] --material NAME [--write]\n"                \
      "  zaverin-cli [--dir DIR] import-mas --help\n"                                              \
      "  --lang ru|en в любом месте (или ZAVERIN_LANG=ru|en): язык всех сообщений\n",              \
      "Usage:\n"                                                                                   \
      "  zaverin-cli [--dir DIR] calc [DESIGN] [--set KEY=VALUE]... [--json]\n"    \
      "  zaverin-cli [--dir DIR] plot [DESIGN] [--set KEY=VALUE]... -o FILE.svg|FILE.png "\
      "[--size WxH]\n"                                                                             \
      "  zaverin-cli [--dir DIR] check [DESIGN] [--set KEY=VALUE]... [--coss PF] [--loads 1,0.5,0.1] "\
      "[--ambient C] [--tmax C] [--insulation MM] [--packing F]\n"                                \
      "      [--tolerances Lr=10,Lm=10,Cr=5,Coss=20|off] [--fratio R] [--json]\n"                  \
      "      [--turns N1:N2] [--gap MM | --al NH] [--lm UH] [--lr UH] [--own off]\n"                              \
      "      [--waveform SUPPLY,LOAD -o FILE.csv|FILE.svg|FILE.png]\n"                                \
      "  zaverin-cli [--dir DIR] spice [DESIGN] [--set KEY=VALUE]... [--supply min|nom|max] "\
      "[--load F] [--f KHZ] [--coss PF]\n"                                                         \
      "      [--tolerances Lr=10,Lm=10,Cr=5,Coss=20] [--corner Lr=+1,Lm=-1,Cr=0,Coss=1]\n"       \
      "      [--turns N1:N2] [--gap MM | --al NH] [--lm UH] [--lr UH] [--own off] -o FILE.cir\n"                   \
      "  zaverin-cli [--dir DIR] advise [DESIGN] [--set KEY=VALUE]... [--sort loss|temperature|volume|eta] "\
      "[--top N] [--all] [--threads N] [--coss PF] [--loads 1,0.5,0.1] [--ambient C] [--tmax C] "\
      "[--insulation MM] [--packing F]\n"                                                           \
      "      [--tolerances Lr=10,Lm=10,Cr=5,Coss=20|off] [--json]\n"                              \
      "  zaverin-cli [--dir DIR] report [DESIGN] [--set KEY=VALUE]... [--coss PF] [--loads 1,0.5,0.1] "\
      "[--ambient C] [--tmax C] [--insulation MM] [--packing F]\n"                                 \
      "      [--tolerances Lr=10,Lm=10,Cr=5,Coss=20|off] [--fratio R] -o FILE.html|FILE.pdf\n"     \
      "  zaverin-cli [--dir DIR] import-mas --shapes SHAPES.ndjson --materials MATERIALS.ndjson\n"\
      "      [--shape NAME [--bobbins BOBBINS.ndjson]] --material NAME [--write]\n"                \
      "  zaverin-cli [--dir DIR] import-mas --help\n"                                              \
      "  --lang ru|en anywhere (or ZAVERIN_LANG=ru|en): the language of every message\n")          \
    X(kCliReadOnly, "Командная строка не записывает файлы: «%1» не изменён.",                      \
      "The command line writes no files: «%1» is unchanged.")                                      \
    X(kCliDirNeedsFolder, "после --dir нужна папка", "--dir needs a folder")                       \
    X(kCliLangNeedsName, "после --lang нужно ru или en", "--lang needs ru or en")                  \
    X(kCliUnknownCommand, "неизвестная команда «%1»", "unknown command «%1»")                      \
    X(kCliSetNeedsPair, "после --set нужно KEY=VALUE", "--set needs KEY=VALUE")                    \
    X(kCliSetNotPair, "после --set нужно KEY=VALUE, а не «%1»", "--set needs KEY=VALUE, not «%1»")  \
    X(kCliUnknownKey, "неизвестный ключ «%1»", "unknown key «%1»")                                 \
    X(kCliOutputNeedsPicture, "после -o нужен файл .svg или .png", "-o needs a .svg or .png file") \
    X(kCliSizeNeedsWxH, "после --size нужно WxH", "--size needs WxH")                              \
    X(kCliUnknownArgument, "неизвестный аргумент «%1»", "unknown argument «%1»")                   \
    X(kCliNoCommand, "не указана команда: calc, plot, check, spice или import-mas",                \
      "no command given: calc, plot, check, spice or import-mas")          \
    X(kCliNoOutput, "не указан файл -o", "no -o file given")                                       \
    X(kCliNoFolder, "нет папки «%1»", "no folder «%1»")                                            \
    X(kCliCannotRead, "не удается прочитать файл «%1»", "cannot read file «%1»")                   \
    X(kCliCannotReadData, "не удается прочитать файлы данных в папке «%1»",                        \
      "cannot read the data files in folder «%1»")                                                 \
    X(kCliNoCore, "сердечник не выбран: расчет не выполнен", "no core selected: nothing computed") \
    X(kCliStopped, "расчет остановлен предупреждением", "the calculation stopped at a warning")    \
    X(kCliNoOperatingPoint,                                                                        \
      "ни на какой частоте преобразователь не отдает этот ток: рабочей точки нет",                 \
      "at no frequency does the converter deliver this current: there is no operating point")      \
    X(kCliNoSteadyState, "на этой частоте установившийся режим не найден",                         \
      "no steady state found at this frequency")                                                   \
    X(kCliNoNetlist, "результаты расчета не позволяют составить схему",                            \
      "the results do not make a circuit")                                                         \
    X(kCliNoPlotProgram, "команда plot недоступна: нет программы «%1»",                           \
      "the plot command is unavailable: no program «%1»")                                          \
    X(kCliCannotStart, "не удается запустить «%1»", "cannot start «%1»")                           \
    X(kCliKilled, "«%1» прервана сигналом %2", "«%1» was stopped by signal %2")                    \
    X(kCliCossNeedsValue, "после --coss нужна емкость в пФ, положительное число",                  \
      "--coss needs a capacitance in pF, a positive number")                                       \
    X(kCliLoadsNeedValue, "после --loads нужны доли тока нагрузки через запятую, например 1,0.5,0.1",\
      "--loads needs fractions of the load current separated by commas, e.g. 1,0.5,0.1")          \
    X(kCliLoadsNotNumbers, "доли тока нагрузки — положительные числа через запятую, а не «%1»",    \
      "load fractions are positive numbers separated by commas, not «%1»")                         \
    X(kCliCossOutOfRange, "после --coss нужна емкость в пФ больше %2 и не больше %3, а не «%1»",    \
      "--coss needs a capacitance in pF above %2 and at most %3, not «%1»")                        \
    X(kCliLoadsOutOfRange,                                                                         \
      "после --loads нужно от одной до %4 долей тока нагрузки, каждая больше %2 и не больше %3, "  \
      "а не «%1»",                                                                                 \
      "--loads needs one to %4 fractions of the load current, each above %2 and at most %3, "      \
      "not «%1»")                                                                                  \
    X(kCliSupplyNeedsLevel, "после --supply нужно min, nom или max", "--supply needs min, nom or max")\
    X(kCliLoadNeedsValue, "после --load нужна доля тока нагрузки, положительное число",            \
      "--load needs a fraction of the load current, a positive number")                            \
    X(kCliFNeedsValue, "после --f нужна частота в кГц, положительное число",                       \
      "--f needs a frequency in kHz, a positive number")                                           \
    X(kCliOutputNeedsCir, "после -o нужен файл .cir", "-o needs a .cir file")                      \
    X(kCliNotNumbers, "результаты расчета не числа: проверка невозможна",                          \
      "the results are not numbers: no check is possible")                                         \
    X(kCliNeedsValue, "после %1 нужно значение", "%1 needs a value")                               \
    X(kCliImportNeeds, "нужны --materials ФАЙЛ и --material НАЗВАНИЕ",                             \
      "--materials FILE and --material NAME are needed")                                           \
    X(kCliShapeNeedsShapes, "для --shape нужен --shapes ФАЙЛ", "--shape needs --shapes FILE")      \
    X(kCliNoShape, "в «%1» нет формы «%2»", "«%1» has no shape «%2»")                              \
    X(kCliShapeNotComputed,                                                                        \
      "форма «%1» не рассчитывается: семейство %2 программа не моделирует",                        \
      "shape «%1» cannot be computed: the program does not model family %2")                       \
    X(kCliMaterialNoPermeability,                                                                  \
      "у материала «%1» нет начальной проницаемости: проницаемость сердечника не рассчитать",      \
      "material «%1» has no initial permeability: the core's permeability cannot be computed")    \
    X(kCliGeometryAdded, "размеры обмотки «%1» внесены в %2",                                      \
      "the winding geometry of «%1» added to %2")                                                 \
    X(kCliGeometryInFile, "в %2 уже есть размеры обмотки «%1»: они не изменены",                  \
      "%2 already holds the winding geometry of «%1»: left as it is")                             \
    X(kCliImportHelp,                                                                              \
      "Использование:\n"                                                                           \
      "  zaverin-cli [--dir DIR] import-mas --materials ФАЙЛ --material НАЗВАНИЕ [--write]\n"      \
      "  zaverin-cli [--dir DIR] import-mas --materials ФАЙЛ --material НАЗВАНИЕ\n"                \
      "      --shapes ФАЙЛ --shape НАЗВАНИЕ [--bobbins ФАЙЛ] [--write]\n"                          \
      "Без --shape печатает файл материала, с --shape - запись сердечника и размеры его\n"         \
      "обмотки (по каркасу из --bobbins, если он там есть, иначе по окну). Строки печатаются с\n"  \
      "CR LF, как в файлах данных. С --write материал вносится в Materials.txt, сердечник - в\n"   \
      "BaseCores.txt, размеры обмотки - в CoreGeometry.txt.\n",                                    \
      "Usage:\n"                                                                                   \
      "  zaverin-cli [--dir DIR] import-mas --materials FILE --material NAME [--write]\n"          \
      "  zaverin-cli [--dir DIR] import-mas --materials FILE --material NAME\n"                    \
      "      --shapes FILE --shape NAME [--bobbins FILE] [--write]\n"                              \
      "Without --shape prints the material file, with --shape the core's record and its winding\n" \
      "geometry (from the bobbin in --bobbins when it has one, else from the window). Lines are\n" \
      "printed with CR LF, as the data files have them. With --write the material is added to\n"   \
      "Materials.txt, the core to BaseCores.txt, the winding geometry to CoreGeometry.txt.\n")      \
    X(kCliCoreInBase, "в базе уже есть «%1»", "the database already holds «%1»")                   \
    X(kCliCoreAdded, "«%1» добавлен в %2", "«%1» added to %2")                                     \
    X(kCliNoLossData, "у материала «%1» нет данных о потерях", "material «%1» has no loss data")   \
    X(kCliMaterialExists, "материал «%1» уже есть", "material «%1» already exists")               \
    X(kCliMaterialWritten, "«%1» записан и внесен в %2", "«%1» written and added to %2")           \
    X(kCliNoMaterial, "в «%1» нет материала «%2»", "«%1» has no material «%2»")                    \
    X(kCliMasData, "данные MAS: %1", "MAS data: %1")                                               \
                                                                                                   \
    /* --- The working folder's lock, imported names, files that are no designs --- */            \
    X(kFolderBusyMessage,                                                                          \
      "Файл «%1» не изменён: другая программа (другое окно Zaverin или zaverin-cli) записывает "   \
      "файлы в этой папке дольше %2 с. Повторите позже.",                                          \
      "File «%1» was not changed: another program (another Zaverin window or zaverin-cli) has "    \
      "been writing files in this folder for more than %2 s. Try again later.")                    \
    X(kRemoveErrorMessage, "Не удалось удалить файл «%1»: %2.", "Could not remove file «%1»: %2.") \
    X(kControlInNameMessage,                                                                       \
      " Название сердечника не может содержать управляющие символы (табуляцию, перевод строки и "  \
      "т.п.): они испортили бы его запись в базе",                                                 \
      " A core's name cannot contain control characters (a tab, a line break and the like): they " \
      "would break its record in the database")                                                    \
    X(kMaterialControlMessage,                                                                     \
      "Название материала «%1» содержит управляющие символы: его нельзя внести в перечень "        \
      "материалов.",                                                                               \
      "The material name «%1» holds control characters: it cannot be entered in the list of "      \
      "materials.")                                                                                \
    X(kMaterialUnencodableMessage,                                                                 \
      "Символ «%1» в названии материала нельзя записать в перечень материалов (кодировка "         \
      "Windows-1251).",                                                                            \
      "The character «%1» in the material's name cannot be written to the list of materials "      \
      "(Windows-1251 encoding).")                                                                  \
    X(kMaterialNotReadBackMessage,                                                                 \
      "Материал «%1» не читался бы из перечня %2 под этим названием (пустое название, пробелы по "  \
      "краям, ключ Mat в названии или пустой ключ в перечне): измените название или исправьте "    \
      "перечень.",                                                                                 \
      "The material «%1» would not be read back from %2 under this name (an empty name, spaces "   \
      "at its ends, a Mat key inside it or an empty key in the list): change the name or mend "    \
      "the list.")                                                                                 \
    /* --- The core adviser --- */                                                                \
    X(kCliSortNeedsKey, "после --sort нужно loss, temperature, volume или eta",\
      "--sort needs loss, temperature, volume or eta")\
    X(kCliTopNeedsCount, "после --top нужно целое число больше нуля",\
      "--top needs a whole number above zero")\
    X(kCliThreadsNeedsCount, "после --threads нужно целое число больше нуля",\
      "--threads needs a whole number above zero")\
    X(kCliAdviseNoCores, "в базе данных нет ни одного сердечника",\
      "the core database holds no core")\
    X(kAdviseColCore, "Сердечник",\
      "Core")\
    X(kAdviseColFeasible, "Годен",\
      "Feasible")\
    X(kAdviseColFrange, "f, кГц",\
      "f, kHz")\
    X(kAdviseColLoss, "P тр-ра, Вт",\
      "P transf., W")\
    X(kAdviseColTemp, "T, °C",\
      "T, °C")\
    X(kAdviseColVolume, "Ve, см³",\
      "Ve, cm³")\
    X(kAdviseColEta, "КПД, %",\
      "Efficiency, %")\
    X(kAdviseColReason, "Причина",\
      "Reason")\
    X(kAdviseYes, "да",\
      "yes")\
    X(kAdviseNo, "нет",\
      "no")\
    X(kAdviseNotComputed, "не рассчитан",\
      "not computed")\
    X(kAdviseUnknown, "—",\
      "—")\
    X(kAdviseReasonNoMaterial, "в перечне нет пригодного материала этого сердечника",\
      "no usable material of the list for this core")\
    X(kAdviseReasonStopped, "расчет остановлен: %1",\
      "the calculation stopped: %1")\
    X(kAdviseReasonNotANumber, "результаты расчета не числа",\
      "the results are not numbers")\
    X(kAdviseReasonUnreachable, "точка %1 недостижима",\
      "point %1 cannot be reached")\
    X(kAdviseReasonZvsLost, "нет ZVS в точке %1",\
      "ZVS lost at %1")\
    X(kAdviseReasonFluxOver, "индукция выше Bm в точке %1",\
      "flux density above Bm at %1")\
    X(kAdviseReasonFillOver, "заполнение окна выше ko",\
      "window fill above ko")\
    X(kAdviseReasonRunaway, "тепловой разгон",\
      "thermal runaway")\
    X(kAdviseReasonTempOver, "температура выше допустимой",\
      "temperature above the limit")\
    X(kAdviseReasonCornerUnreachable, "точка %1 недостижима в углу допусков",\
      "point %1 cannot be reached in a tolerance corner")\
    X(kAdviseReasonCornerZvsLost, "нет ZVS в точке %1 в углу допусков",\
      "ZVS lost at %1 in a tolerance corner")\
    X(kAdvisePoint, "%1, %2 %",\
      "%1, %2 %")\
    X(kAdviseSummary, "Подходят %1 из %2 сердечников.",\
      "%1 of %2 cores are feasible.")\
    X(kAdviseCancelled, "Подбор остановлен: рассчитано %1 из %2 сердечников.",\
      "Stopped: %1 of %2 cores computed.")\
    X(kMenuAdvise, "Подбор сердечника",\
      "Core adviser")\
    X(kAdviseCaption, "Подбор сердечника",\
      "Core adviser")\
    X(kAdviseShapeLabel, "Форма:",\
      "Shape:")\
    X(kAdviseMaterialLabel, "Материал:",\
      "Material:")\
    X(kAdviseAll, "все",\
      "all")\
    X(kAdviseFeasibleOnly, "Только подходящие",\
      "Feasible only")\
    X(kAdviseStop, "Остановить",\
      "Stop")\
    X(kAdviseRunAgain, "Пересчитать",\
      "Run again")\
    X(kAdviseClose, "Закрыть",\
      "Close")\
    X(kAdviseRunning, "Расчет: %1 из %2 сердечников…",\
      "Computing: %1 of %2 cores…")\
    X(kAdviseHint, "Щелчок по заголовку столбца сортирует, двойной щелчок по строке выбирает сердечник.",\
      "Click a column heading to sort; double-click a row to select its core.")\
    X(kMasLineTooLong, "строка %1 длиннее %2 байт, предела файлов данных",                         \
      "line %1 is longer than %2 bytes, the limit of data files")                                  \
    X(kCliShapeNoRealCore,                                                                         \
      "размеры формы «%1» не дают сердечника: размер не положителен или окно не замкнуто",         \
      "the dimensions of shape «%1» give no core: a dimension is not positive or the window does " \
      "not close")                                                                                 \
    X(kCliLossNotPositive,                                                                         \
      "данные о потерях материала «%1» дают потери, которые не являются положительным числом",     \
      "the loss data of material «%1» give a loss that is not a positive number")                  \
    X(kCliSaturationNotNumber, "индукция насыщения материала «%1» не является числом",             \
      "the saturation flux density of material «%1» is not a number")                              \
    X(kCliPermeabilityOutOfRange,                                                                  \
      "начальная проницаемость материала «%1» (%2) вне пределов от 1 до 10^9",                      \
      "the initial permeability of material «%1» (%2) is outside 1 to 10^9")                       \
    X(kNotDesignFileMessage,                                                                       \
      "Файл «%1» не является файлом исходных данных: после [INI_DATA] в нем нет ни одного их "      \
      "значения. Исходные данные не изменены.",                                                    \
      "File «%1» is not a design file: it holds no value of the design's keys after [INI_DATA]. "  \
      "The input data are unchanged.")                                                             \
    X(kPlotProgramUsage,                                                                           \
      "эту программу запускает zaverin-cli plot; ее аргументы — шесть чисел графика, -o ФАЙЛ "     \
      "и, если нужно, --size WxH",                                                                 \
      "zaverin-cli plot starts this program; its arguments are the plot's six numbers, -o FILE "   \
      "and, if needed, --size WxH")                                                                \
    X(kPlotFileExtension, "файл рисунка должен оканчиваться на .svg или .png: «%1»",               \
      "the picture file must end in .svg or .png: «%1»")                                           \
    X(kPlotSizeFormat,                                                                             \
      "размер рисунка задается как WxH в пикселях, от 1 до %1, например 1050x496, а не «%2»",     \
      "the picture size is WxH in pixels, 1 to %1, e.g. 1050x496, not «%2»")                   \
                                                                                                   \
    /* --- The check window: own values, waveforms, the netlist, the frequencies --- */            \
    X(kOwnValuesLabel, "Свои значения:", "Own values:")                                            \
    X(kOwnN1Label, "N1:", "N1:")                                                                   \
    X(kOwnN2Label, "N2:", "N2:")                                                                   \
    X(kOwnGapLabel, "зазор, мм:", "gap, mm:")                                                      \
    X(kOwnAlLabel, "или AL, нГн/вит²:", "or AL, nH/turn²:")                                        \
    X(kOwnLmLabel, "или Lm, мкГн:", "or Lm, µH:")                                                  \
    X(kOwnLrLabel, "Lr, мкГн:", "Lr, µH:")                                                         \
    X(kOwnPairsLabel, "Из замечаний:", "From findings:")                             \
    X(kOwnPairEntry, "%1:%2 (n = %3)", "%1:%2 (n = %3)")                                           \
    X(kOwnBadTurns,                                                                                \
      "Витки N1 и N2 — целые числа от 1 до %1; пустое поле — как рассчитано.",                     \
      "Turns N1 and N2 are whole numbers from 1 to %1; an empty field means as designed.")         \
    X(kOwnBadGap,                                                                                  \
      "Зазор — положительное число миллиметров, не больше %1; пустое поле — как рассчитано.",      \
      "The gap is a positive number of millimetres, at most %1; an empty field means as designed.")\
    X(kOwnBadAl,                                                                                   \
      "AL — положительное число нГн/вит², не больше %1; пустое поле — как рассчитано.",            \
      "AL is a positive number of nH/turn², at most %1; an empty field means as designed.")        \
    X(kOwnBadInductance,                                                                           \
      "Lm и Lr — положительные числа микрогенри, не больше %1; пустое поле — как рассчитано.",     \
      "Lm and Lr are positive numbers of microhenries, at most %1; an empty field means as "       \
      "designed.")                                                                                 \
    X(kOwnGapAndAl, "Задайте либо зазор, либо AL, но не то и другое.",                             \
      "Give either the gap or AL, not both.")                                                      \
    X(kOwnLmAndCore, "Lm задается либо сам, либо через зазор или AL, но не тем и другим сразу.",   \
      "Lm is given either itself or through the gap or AL, not both ways.")                        \
    X(kOwnValuesInUse, "Проверка со своими значениями: %1 (Lm = %2 мкГн, Lr = %3 мкГн, n = %4).", \
      "Checked with own values: %1 (Lm = %2 µH, Lr = %3 µH, n = %4).")                            \
    X(kOwnGapItem, "зазор %1 мм", "gap %1 mm")                                                     \
    X(kOwnAlItem, "AL %1 нГн/вит²", "AL %1 nH/turn²")                                              \
    X(kCliTurnsNeedPair, "после --turns нужны витки N1:N2, целые числа от 1 до %1, например 20:3", \
      "--turns needs turns N1:N2, whole numbers from 1 to %1, e.g. 20:3")                          \
    X(kCliGapNeedsValue, "после --gap нужен зазор в мм, положительное число не больше %1",         \
      "--gap needs a gap in mm, a positive number at most %1")                                     \
    X(kCliAlNeedsValue, "после --al нужен AL в нГн/вит², положительное число не больше %1",        \
      "--al needs AL in nH/turn², a positive number at most %1")                                   \
    X(kCliLmNeedsValue, "после --lm нужна индуктивность в мкГн, положительное число не больше %1", \
      "--lm needs an inductance in µH, a positive number at most %1")                              \
    X(kCliLrNeedsValue, "после --lr нужна индуктивность в мкГн, положительное число не больше %1", \
      "--lr needs an inductance in µH, a positive number at most %1")                              \
    X(kCliWaveformNeedsPoint,                                                                      \
      "после --waveform нужна точка ПИТАНИЕ,НАГРУЗКА: min, nom или max и доля тока, например min,1",\
      "--waveform needs a point SUPPLY,LOAD: min, nom or max and a fraction of the current, "      \
      "e.g. min,1")                                                                                \
    X(kCliWaveformNeedsFile, "с --waveform нужен файл -o .csv, .svg или .png",                     \
      "--waveform needs an -o file .csv, .svg or .png")                                            \
    X(kWaveTimeAxis, "t, мкс", "t, µs")                                                            \
    X(kWaveCurrentAxis, "I, А", "I, A")                                                            \
    X(kWaveVoltageAxis, "U, В", "U, V")                                                            \
    X(kWaveILr, "ILr", "ILr")                                                                      \
    X(kWaveILm, "ILm", "ILm")                                                                      \
    X(kWaveSecondary, "Iвтор", "Isec")                                                             \
    X(kWaveUCr, "UCr", "UCr")                                                                      \
    X(kWaveNode, "Uузла", "Unode")                                                                 \
    X(kWaveDeadTime, "мертвое время", "dead time")                                                 \
    X(kWaveTurnOff, "выкл.", "off")                                                                \
    X(kWaveTitle, "Питание %1 В, нагрузка %2 %, f = %3 кГц",                                       \
      "Supply %1 V, load %2 %, f = %3 kHz")                                                        \
    X(kWaveNoPoint, "В этой точке нет установившегося режима: форм сигналов нет.",                  \
      "This point has no steady state: there are no waveforms.")                                  \
    X(kCheckGainOrWave,                                                                            \
      "Щелчок по строке таблицы — формы сигналов в этой точке; по графику — снова M(f)",          \
      "Click a row of the table for its waveforms; click the plot for M(f) again")                 \
    X(kCheckSaveWaveformsAs, "Сохранить формы сигналов (CSV, PNG, SVG)...",                        \
      "Save the waveforms (CSV, PNG, SVG)...")                                                     \
    X(kCheckSaveNetlist, "Сохранить netlist SPICE...", "Save SPICE netlist...")                    \
    X(kCheckChoosePoint, "Сначала выберите рабочую точку: щелкните строку таблицы.",               \
      "Choose an operating point first: click a row of the table.")                               \
    X(kWaveFileName, "Формы сигналов.csv", "Waveforms.csv")                                        \
    X(kNetlistFileName, "Проверка режимов.cir", "Operating point check.cir")                       \
    X(kCsvFilter, "Таблица CSV (*.csv)", "CSV table (*.csv)")                                      \
    X(kNetlistFilter, "Netlist SPICE (*.cir)", "SPICE netlist (*.cir)")                            \
    X(kSaveFileCaption, "Сохранить как", "Save as")                                                \
    X(kFreqFmin,                                                                                   \
      "Fmin расчета = %1 кГц: по первой гармонике (FHA) при мин. питании и полной нагрузке.",      \
      "The design's Fmin = %1 kHz: by the first harmonic (FHA) at min. supply and full load.")     \
    X(kFreqMark,                                                                                   \
      "Метка контроллера = %1 кГц: пик FHA-кривой M(f), ниже которого регулирование обратное.",   \
      "Controller mark = %1 kHz: the peak of the FHA curve M(f), below which control reverses.")   \
    X(kFreqRange, "Точно при %1 В: от %2 кГц (полная нагрузка) до %3 кГц (%4 %).",                 \
      "Exact at %1 V: from %2 kHz (full load) to %3 kHz (%4 %).")                                  \
    X(kFreqRangeNone, "Точно при %1 В: рабочая точка не достигнута.",                              \
      "Exact at %1 V: the operating point is not reached.")                                        \
    X(kFreqZvs, "Граница ZVS = %1 кГц; нижняя частота контроллера не ниже %2 кГц.",                \
      "ZVS boundary = %1 kHz; the controller's lowest frequency at least %2 kHz.")                 \
    X(kFreqWhy,                                                                                    \
      "Они расходятся: FHA точна лишь на резонансе, а точный расчет учитывает паузы выпрямителя, " \
      "мертвое время и Coss.",                                                                     \
      "They differ: FHA is exact only at resonance, the exact solution counts the rectifier's "    \
      "pauses, the dead time and Coss.")                                                           \
    X(kHelpFindLabel, "Найти:", "Find:")                                                           \
    X(kHelpFindNext, "Далее", "Next")                                                              \
    X(kHelpNotFound, "«%1» в тексте не найдено.", "«%1» is not in the text.")    \
    X(kHelpFindCaption, "Поиск в помощи", \
      "Find in the help") \
    X(kCliOwnNeedsOff, "после --own нужно off: свои значения из файла рядом с проектом не читать", \
      "--own needs off: the own values kept beside the design are not read") \
    X(kCliOwnFromFile, "Свои значения из файла %1.", \
      "Own values from the file %1.") \
    X(kCliOwnFileProblem, "в файле %1: %2", \
      "in the file %1: %2") \
    X(kCheckFminLegendPrefix, "Fmin расчета (FHA) ", \
      "Design's Fmin (FHA) ") \
    X(kCheckControllerLegend, "Метка контроллера (пик FHA)", \
      "Controller mark (FHA peak)") \
    X(kCheckColumnsMain, "Столбцы: основные", \
      "Columns: main") \
    X(kCheckColumnsZvs, "Столбцы: переключение (ZVS)", \
      "Columns: switching (ZVS)") \
    X(kCheckColumnsCurrents, "Столбцы: токи и напряжения", \
      "Columns: currents and voltages") \
    X(kCheckColumnsLosses, "Столбцы: потери", \
      "Columns: losses") \
    X(kColNumber, "№", \
      "No.") \
    X(kColMode, "Режим", \
      "Mode") \
    X(kColIoff, "Iвыкл", \
      "Ioff") \
    X(kColVon, "Uвкл", \
      "Uon") \
    X(kColZvsTime, "tZVS", \
      "tZVS") \
    X(kColIdiode, "Iдиода", \
      "Idiode") \
    X(kColRacRdc, "Rac/Rdc", \
      "Rac/Rdc") \
    X(kUnitAmpere, "А", \
      "A") \
    X(kUnitNanosecond, "нс", \
      "ns") \
    X(kTipNumber, "Номер точки: тот же номер стоит у ее квадрата на графике.", \
      "The point's number: its square on the plot carries the same number.") \
    X(kTipSupply, "Питание: минимальное, номинальное или максимальное, и его напряжение, В.", \
      "Supply: minimum, nominal or maximum, and its voltage, V.") \
    X(kTipLoad, "Нагрузка: доля номинального тока нагрузки, %.", \
      "Load: the share of the rated load current, %.") \
    X(kTipF, "f: частота, на которой преобразователь по точному расчету держит выходное напряжение в этой точке, кГц.", \
      "f: the frequency at which, by the exact solution, the converter holds its output voltage at this point, kHz.") \
    X(kTipM, "M: коэффициент передачи n·(U2 + падение на диодах)/U1.", \
      "M: the voltage gain n·(U2 + diode drop)/U1.") \
    X(kTipZvs, "ZVS: включается ли ключ при нулевом напряжении. Запас ×k: мертвое время, деленное на время, за которое средний узел доходит до шины питания после выключения (от 1 и выше ZVS есть); без ZVS — доля пройденного узлом размаха (меньше 1). «нет, I<0»: ток выключения не ведет узел к шине.", \
      "ZVS: whether the switch turns on at zero voltage. Margin ×k: the dead time over the time the switch node needs to reach the rail after turn-off (from 1 up ZVS holds); without ZVS, the part of the swing the node has done (below 1). \"no, I<0\": the turn-off current does not drive the node towards the rail.") \
    X(kTipMode, "Режим: состояния выпрямителя за положительный полупериод: P — проводит диод прямой полуволны, N — обратной, O — выпрямитель заперт.", \
      "Mode: the rectifier's states over a positive half-period: P — the forward diode conducts, N — the reverse one, O — the rectifier is off.") \
    X(kTipIoff, "Iвыкл: ток резонансного контура в момент выключения ключа, А; положительный перезаряжает средний узел к другой шине.", \
      "Ioff: the tank current at the switch's turn-off, A; a positive one swings the switch node to the other rail.") \
    X(kTipVon, "Uвкл: напряжение на ключе в момент включения затвора, В (0 при ZVS).", \
      "Uon: the voltage across the switch when its gate turns on, V (0 with ZVS).") \
    X(kTipZvsTime, "tZVS: сколько проводил встроенный диод ключа до включения затвора, нс («-» — без ZVS).", \
      "tZVS: how long the switch's body diode conducted before the gate turned on, ns (\"-\" without ZVS).") \
    X(kTipILr, "ILr: действующий ток резонансного дросселя и первичной обмотки, А.", \
      "ILr: the RMS current of the resonant inductor and the primary, A.") \
    X(kTipILrPeak, "ILr пик: наибольший ток резонансного дросселя за период, А.", \
      "ILr peak: the highest resonant inductor current over a period, A.") \
    X(kTipILm, "ILm: пиковый ток намагничивания, А.", \
      "ILm: the peak magnetising current, A.") \
    X(kTipUCr, "UCr: пиковое напряжение на резонансном конденсаторе, В.", \
      "UCr: the peak voltage across the resonant capacitor, V.") \
    X(kTipIsec, "Iвтор: действующий ток каждой вторичной обмотки (каждой половины при средней точке), А.", \
      "Isec: the RMS current of each secondary winding (each half of a centre tap), A.") \
    X(kTipIdiode, "Iдиода: действующий ток каждого диода выпрямителя, А.", \
      "Idiode: the RMS current of each rectifier diode, A.") \
    X(kTipB, "B: пиковая индукция в сердечнике, Тл.", \
      "B: the peak flux density in the core, T.") \
    X(kTipPcore, "Pсерд: потери в сердечнике по таблице материала при этой частоте и индукции, Вт.", \
      "Pcore: the core loss by the material's table at this frequency and flux density, W.") \
    X(kTipPcoreIgse, "Pсерд iGSE: потери в сердечнике по точной форме потока (iGSE), Вт.", \
      "Pcore iGSE: the core loss on the exact flux waveform (iGSE), W.") \
    X(kTipPcu, "Pмеди: потери в меди всех обмоток (решение Дауэлла на каждой гармонике тока), Вт.", \
      "Pcu: the copper loss of all windings (Dowell's solution at each harmonic of the current), W.") \
    X(kTipRacRdc, "Rac/Rdc: сопротивление обмотки переменному току, деленное на сопротивление постоянному, по обмоткам через запятую.", \
      "Rac/Rdc: each winding's AC resistance over its DC resistance, windings separated by commas.") \
    X(kTipPswitch, "Pключей: потери проводимости обоих ключей, Вт (потери выключения не учтены).", \
      "Pswitch: the conduction loss of both switches, W (turn-off loss not counted).") \
    X(kTipPrect, "Pвыпр: потери проводимости выпрямителя, Вт.", \
      "Prect: the rectifier's conduction loss, W.") \
    X(kTipEta, "КПД: выходная мощность, деленная на нее же плюс учтенные потери, %.", \
      "Efficiency: the output power over itself plus the losses counted, %.") \
    X(kTipT, "T: температура сердечника, при которой потери и отвод тепла равны, °C («разгон» — равновесия нет).", \
      "T: the core temperature at which loss and heat removal balance, °C (\"runaway\": no balance).") \
    X(kTipWorst, "Худшее значение столбца выделено жирным на красном фоне.", \
      "The worst value of a column is bold on red.") \
    /* --- The design report --- */                                                              \
    X(kReportTitle, "Отчет о расчете трансформатора и резонансных цепей LLC-преобразователя",    \
      "Transformer and resonant tank design report of an LLC converter") \
    X(kReportByline, "Zaverin %1, отчет от %2",    \
      "Zaverin %1, report of %2") \
    X(kReportQuantity, "Величина",    \
      "Quantity") \
    X(kReportValue, "Значение",    \
      "Value") \
    X(kReportDriver, "Управление (контроллер)",    \
      "Driver (controller)") \
    X(kReportSupplyKind, "Вид питания",    \
      "Supply kind") \
    X(kReportWireDiameters, "Диаметр провода (желаемый), первичная / вторичная обмотка, мм",    \
      "Wire diameter (desired), primary / secondary, mm") \
    X(kReportYes, "да",    \
      "yes") \
    X(kReportNo, "нет",    \
      "no") \
    X(kReportCoreSection, "Сердечник и материал",    \
      "Core and material") \
    X(kReportNoSourcesFile, "Файла Sources.txt в рабочей папке нет: источники чисел не названы.",    \
      "There is no Sources.txt in the working folder: the sources of the figures are not named.") \
    X(kReportNoSources, "В Sources.txt нет записей этого сердечника и материала.",    \
      "Sources.txt has no entries for this core and material.") \
    X(kReportSourcesCited, "Источники чисел: записи %1 в Sources.txt (на русском языке); они ссылаются на %2.",    \
      "Sources of the figures: the entries %1 of Sources.txt (written in Russian), which cite %2.") \
    X(kReportSourcesHeading, "Источники чисел (из Sources.txt):",    \
      "Sources of the figures (from Sources.txt):") \
    X(kReportUnitAl, "нГн/виток^2",    \
      "nH/turn²") \
    X(kReportWire1, "Провод первичной обмотки: диаметр х число жил",    \
      "Primary wire: diameter x strands") \
    X(kReportWire2, "Провод вторичной обмотки: диаметр х число жил",    \
      "Secondary wire: diameter x strands") \
    X(kReportTransformerSection, "Трансформатор для намотки",    \
      "The transformer to wind") \
    X(kReportWinding, "Обмотка",    \
      "Winding") \
    X(kReportTurns, "Витков",    \
      "Turns") \
    X(kReportWireStrands, "Провод: диаметр х жил",    \
      "Wire: diameter x strands") \
    X(kReportLayers, "Слоев",    \
      "Layers") \
    X(kReportPrimary, "Первичная",    \
      "Primary") \
    X(kReportSecondary, "Вторичная",    \
      "Secondary") \
    X(kReportSecondaryHalf1, "Вторичная, первая половина",    \
      "Secondary, first half") \
    X(kReportSecondaryHalf2, "Вторичная, вторая половина",    \
      "Secondary, second half") \
    X(kReportGapToUse, "Немагнитный зазор: не менее %1 мм.",    \
      "Non-magnetic gap: at least %1 mm.") \
    X(kReportAlToUse, "Индуктивность сердечника AL: не более %1 нГн/виток^2.",    \
      "Core inductance factor AL: at most %1 nH/turn².") \
    X(kReportWindingOrder, "Порядок намотки: первичная обмотка у среднего стержня, поверх нее вторичная (у выпрямителя со средней точкой - обе ее половины, одна поверх другой).",    \
      "Winding order: the primary next to the centre leg, the secondary over it (with a centre-tap rectifier, its two halves one over the other).") \
    X(kReportNoLayers, "Число слоев не известно: в CoreGeometry.txt нет места намотки этого комплекта.",    \
      "The layers are not known: CoreGeometry.txt has no winding space for this core set.") \
    X(kReportFindings, "Замечания проверки:",    \
      "Findings of the check:") \
    X(kReportNotCalculated, "Расчет не выполнен или остановлен: результатов и проверки нет.",    \
      "The calculation did not run or stopped: there are no results and no check.") \
    X(kMenuReport, "Отчет…",    \
      "Report…") \
    X(kReportFileName, "Отчет о расчете.pdf",    \
      "Design report.pdf") \
    X(kReportPdfFilter, "Документ PDF (*.pdf)",    \
      "PDF document (*.pdf)") \
    X(kReportHtmlFilter, "Страница HTML (*.html *.htm)",    \
      "HTML page (*.html *.htm)") \
    X(kReportFileExtension, "файл отчета должен оканчиваться на .html, .htm или .pdf: «%1»",    \
      "the report file must end in .html, .htm or .pdf: «%1»") \
    X(kReportSaveCaption, "Сохранить отчет о расчете", "Save the design report")    \
    X(kReportCorners, "Углы допусков:", "Tolerance corners:")    \
    X(kReportWaveforms, "Формы токов и напряжений в худшей точке: %1 В, нагрузка %2 %, %3 кГц",    \
      "Waveforms at the worst point: %1 V, load %2 %, %3 kHz")    \
    X(kReportNoPdf, "Отчет в формате PDF здесь записать нельзя: выберите HTML.",    \
      "A PDF report cannot be written here: choose HTML.")
// clang-format on

namespace zaverin::text {

#define ZAVERIN_TEXT_ENTRY(name, ru, en) inline constexpr Text name{ru, en};
ZAVERIN_TEXTS(ZAVERIN_TEXT_ENTRY)
#undef ZAVERIN_TEXT_ENTRY

// Every entry with its name, for the checks that each has both languages.
struct NamedText {
    std::string_view name;
    const Text* text;
};
#define ZAVERIN_TEXT_NAMED(name, ru, en) NamedText{#name, &name},
inline constexpr auto kAllTexts = std::to_array<NamedText>({ZAVERIN_TEXTS(ZAVERIN_TEXT_NAMED)});
#undef ZAVERIN_TEXT_NAMED

}  // namespace zaverin::text
