#include "fixtureform.h"

#include "form.h"

FormDesign LoadFixtureDesign(std::string_view resourceName)
{
    return LoadFormDesign(QStringLiteral(":/forms/") + QString::fromUtf8(resourceName.data(), static_cast<qsizetype>(resourceName.size())));
}
