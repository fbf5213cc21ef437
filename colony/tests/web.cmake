# The page in headless Chromium: the colony as a user meets it in the page's terminal.
seven_add_test(colony_web_page_process WEB SCRIPT web_page_process.py TIMEOUT 180)
