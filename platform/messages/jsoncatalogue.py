"""The whole catalogue as JSON for the tests (messages.json): {language: {context: text}}."""

import json


def text(catalogue):
    return json.dumps({code: catalogue.translations[code] for code in catalogue.languages}, ensure_ascii=False, indent=1) + "\n"
