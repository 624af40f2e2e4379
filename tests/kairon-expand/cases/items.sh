kx format_description --items 'version = 2, "[year base:iso_week]-W[week_number]-[weekday repr:monday][optional [ [subsecond digits:3]]][first [x][[period case:lower]][]][end]"'
echo "status $?"
kx format_description --items '"a\\b[[[hour repr:12]]é\n"'
echo "status $?"
kx format_description --items '""'
echo "status $?"
kx format_description --items '"[year"'
