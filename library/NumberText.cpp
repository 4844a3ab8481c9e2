#include "NumberText.h"

#include "Error.h"

// Placeholder bodies until the conversions land.
namespace halvo {
namespace {
char gDecimal = '.';
char gThousands = ',';
}  // namespace

char DecimalSeparator() { return gDecimal; }
char ThousandsSeparator() { return gThousands; }
void SetLocaleSeparators(char decimalSeparator, char thousandsSeparator) {
    gDecimal = decimalSeparator;
    gThousands = thousandsSeparator;
}
std::string GeneralText(double) { Raise(kErrInvalidCall, "GeneralText"); }
std::string GeneralTextSingle(float) { Raise(kErrInvalidCall, "GeneralTextSingle"); }
std::string CStr(double) { Raise(kErrInvalidCall, "CStr"); }
std::string CStrSingle(float) { Raise(kErrInvalidCall, "CStrSingle"); }
std::string CStr(bool value) { return value ? "True" : "False"; }
std::string Str(double) { Raise(kErrInvalidCall, "Str"); }
double Val(std::string_view) { Raise(kErrInvalidCall, "Val"); }
double CDbl(std::string_view) { Raise(kErrInvalidCall, "CDbl"); }
bool TryCDbl(std::string_view, double&) { Raise(kErrInvalidCall, "TryCDbl"); }
bool IsNumeric(std::string_view) { Raise(kErrInvalidCall, "IsNumeric"); }
float CSng(double) { Raise(kErrInvalidCall, "CSng"); }
std::int16_t CInt(double) { Raise(kErrInvalidCall, "CInt"); }
std::int32_t CLng(double) { Raise(kErrInvalidCall, "CLng"); }
bool CBool(std::string_view) { Raise(kErrInvalidCall, "CBool"); }
std::string Format(double, std::string_view) { Raise(kErrInvalidCall, "Format"); }
}  // namespace halvo
