# The page in headless Chromium, against the Linux build's bytes for the same inputs.
seven_add_test(rangecheck_web_page_process WEB SCRIPT web_page_process.py TIMEOUT 120)
