#include "platform/log.h"

#include <cstdarg>
#include <cstdio>

void platformLog(const char* pszFormat, ...)
{
    std::va_list args;
    va_start(args, pszFormat);
    std::fputs("rq5: ", stderr);
    std::vfprintf(stderr, pszFormat, args);
    std::fputc('\n', stderr);
    va_end(args);
}

int platformUnsupported(const char* pszCall)
{
    platformLog("%s is not provided by this platform layer", pszCall);
    return -1;
}
