#include "sheets/ui/SheetsRegistration.h"

// The attachment window and the reference gallery (the list's tabs).
void RegisterAttachments(TModuleRegistrar&)
{
}

void GenerateAttachmentsLanguage(TModuleContext&)
{
}
